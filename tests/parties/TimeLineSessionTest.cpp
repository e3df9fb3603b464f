/*
 * Checks the session through which one party's Music rows are added, changed and deleted. Changes
 * are kept by commit() or dropped by rollback(), so the tests finish a session before they read
 * the result with orders() or through a second session.
 */
#include "PartyFixtures.h"
#include "TimeLineSession.h"

using namespace tavrin;

namespace {

class TimeLineSessionTest : public test::PartyTest {
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party = addParty(QStringLiteral("Gala"));
    }

    // Reads the stored order numbers with plain SQL, independent of what a session reports.
    QList<long> orders()
    {
        QList<long> list;
        for (const auto& r : db().select(QStringLiteral("SELECT EventOrder FROM Music WHERE PartyID = ? ORDER BY EventOrder"),
                                         {qlonglong(party)}))
            list.append(long(r.value(0).toLongLong()));
        return list;
    }

    long party = 0;
};

TEST_F(TimeLineSessionTest, NewEntriesFollowTheHighestOrderNumber)
{
    TimeLineSession s(db(), party);
    EXPECT_EQ(*s.addEntry().eventOrder, 1);
    const long second = s.addEntry().musicId;
    EXPECT_EQ(*s.addEntry().eventOrder, 3);
    s.deleteEntry(second);
    // The entries were numbered 1, 2 and 3, and 2 is gone. Counting the rows would give 3 again,
    // so the next number is the highest plus one.
    EXPECT_EQ(*s.addEntry().eventOrder, 4);   // never a number another entry has
    s.commit();
    EXPECT_EQ(orders(), (QList<long>{1, 3, 4}));
}

TEST_F(TimeLineSessionTest, MidnightAndClearedTimesAndTexts)
{
    TimeLineSession s(db(), party);
    const long a = s.addEntry().musicId;
    const long b = s.addEntry().musicId;
    s.setTime(a, QTime(0, 0));
    s.setTime(b, QTime(19, 30));
    // Clears a time set just before, which must end as no time and not as midnight.
    s.setTime(b, std::nullopt);
    s.setText(a, TimeLineSession::Text::Event, QStringLiteral("First \"dance\""));
    s.setText(a, TimeLineSession::Text::Song, QStringLiteral("Don't Stop"));
    s.setText(a, TimeLineSession::Text::SungBy, QStringLiteral("Band"));
    // Order 0 puts this entry ahead of the other, which has 1, although it was added second.
    s.setOrder(b, 0);
    s.commit();

    TimeLineSession check(db(), party);
    const auto list = check.entries();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].musicId, b);   // by order number
    EXPECT_FALSE(list[0].eventTime.has_value());
    EXPECT_EQ(list[1].eventTime, QTime(0, 0));
    EXPECT_EQ(list[1].event, QStringLiteral("First \"dance\""));
    EXPECT_EQ(list[1].song, QStringLiteral("Don't Stop"));
    EXPECT_EQ(list[1].sungBy, QStringLiteral("Band"));
}

TEST_F(TimeLineSessionTest, RollbackRestoresTheEntries)
{
    {
        TimeLineSession s(db(), party);
        s.addEntry();
        s.commit();
    }
    {
        TimeLineSession s(db(), party);
        // One deletion and two additions are undone together, so the stored list is again the
        // single entry numbered 1.
        s.deleteEntry(s.entries().first().musicId);
        s.addEntry();
        s.addEntry();
        s.rollback();
        // A rollback also ends the session.
        EXPECT_FALSE(s.isOpen());
    }
    EXPECT_EQ(orders(), QList<long>{1});
}

} // namespace
