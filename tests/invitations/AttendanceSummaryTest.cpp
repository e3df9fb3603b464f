/*
 * Checks the seven counts that AttendanceSummary fills in for one party. In order they are
 * households, households that replied, households that did not, people, people attending, people
 * not attending in households that replied, and unmarked people in households that did not.
 * addParty and invite write rows straight into the database and summary counts what is there, so a
 * test inserts its households before calling it.
 */
#include "AttendanceSummary.h"
#include "TestEnvironment.h"

using namespace tavrin;

namespace {

struct Person {
    bool attending;
};

class AttendanceSummaryTest : public test::TavrinTest {
protected:
    long addParty(const QString& name)
    {
        // Picks the lowest EventTypeID with the three flags off, so the tests do not depend on a
        // fixed ID.
        const long type = long(db().scalar(QStringLiteral(
            "SELECT EventTypeID FROM EventTypes WHERE IsHolidayCard = 0 AND IsGreetingCard = 0 "
            "AND IsFamilyAndFriends = 0 ORDER BY EventTypeID")).toLongLong());
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (?, ?)"),
                                {qlonglong(type), name}));
    }

    // A household of the category invited to the party with the given people.
    void invite(long partyId, const QString& category, bool replied, const QList<Person>& people)
    {
        const qlonglong group = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {category});
        db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, ?)"),
                    {qlonglong(partyId), group, replied ? 1 : 0});
        // The first person is stored as type 0, the second as 1 and later ones as 2; four people
        // would give 0, 1, 2, 2.
        int type = 0;
        for (const Person& p : people) {
            const qlonglong guest = db().insert(
                QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, ?, 'A', 'B')"),
                {group, qMin(type++, 2)});
            db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, ?)"),
                        {qlonglong(partyId), guest, p.attending ? 1 : 0});
        }
    }

    AttendanceResults summary(long partyId, const QString& category = QString())
    {
        AttendanceResults r;
        // A slot that AttendanceSummary fails to write keeps -99 and cannot pass for a real zero.
        r.fill(-99);
        AttendanceSummary(partyId, r, db(), category);
        return r;
    }
};

TEST_F(AttendanceSummaryTest, NoHouseholdsAndPartyZeroGiveZeros)
{
    const long party = addParty(QStringLiteral("Empty"));
    const AttendanceResults zeros{0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(summary(party), zeros);
    EXPECT_EQ(summary(0), zeros);
}

TEST_F(AttendanceSummaryTest, CountsHouseholdsAndPeopleByReply)
{
    struct Case {
        bool replied;
        QList<Person> people;
        AttendanceResults expected;
    };
    // In the first case one household replied and two of its three people attend: 1 household, 1
    // replied, 0 open, 3 people, 2 attending, 1 not attending, 0 unanswered.
    const QList<Case> cases{
        {true, {{true}, {true}, {false}}, {1, 1, 0, 3, 2, 1, 0}},
        {false, {{false}, {false}, {false}}, {1, 0, 1, 3, 0, 0, 3}},
        // Marked attending without a reply: counted as invited only.
        {false, {{true}, {false}}, {1, 0, 1, 2, 0, 0, 1}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh party for each case keeps the households of earlier cases out of the counts.
        const long party = addParty(QStringLiteral("Party %1").arg(++n));
        invite(party, QStringLiteral("Family"), c.replied, c.people);
        EXPECT_EQ(summary(party), c.expected) << "case " << n;
    }
}

TEST_F(AttendanceSummaryTest, CategoryRestrictsEveryCountAndIsBound)
{
    const long party = addParty(QStringLiteral("Reunion"));
    invite(party, QStringLiteral("Family"), true, {{true}, {false}});
    // Pasted into the SQL text, these quotes would end the literal early; a bound value is
    // compared as it stands.
    invite(party, QStringLiteral("Bob's \"Club\""), false, {{false}});
    invite(party, QStringLiteral("Category"), true, {{true}});

    // Without a category the three households add up: 2 + 1 + 1 = 4 people, of whom 2 attend, 1
    // does not and 1 has not answered.
    EXPECT_EQ(summary(party), (AttendanceResults{3, 2, 1, 4, 2, 1, 1}));
    EXPECT_EQ(summary(party, QStringLiteral("Family")), (AttendanceResults{1, 1, 0, 2, 1, 1, 0}));
    EXPECT_EQ(summary(party, QStringLiteral("Bob's \"Club\"")), (AttendanceResults{1, 0, 1, 1, 0, 0, 1}));
    // A category named like a column matches only that category.
    EXPECT_EQ(summary(party, QStringLiteral("Category")), (AttendanceResults{1, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(summary(party, QStringLiteral("Nobody")), (AttendanceResults{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AttendanceSummaryTest, OtherPartiesAreNotCounted)
{
    const long party = addParty(QStringLiteral("Mine"));
    const long other = addParty(QStringLiteral("Theirs"));
    invite(party, QStringLiteral("Family"), true, {{true}});
    // Both parties use the same category, so nothing but the PartyID can keep them apart.
    invite(other, QStringLiteral("Family"), true, {{true}, {true}});
    EXPECT_EQ(summary(party), (AttendanceResults{1, 1, 0, 1, 1, 0, 0}));
}

} // namespace
