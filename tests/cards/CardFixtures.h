/*
 * Seeds occasions, households and card rows with plain SQL and reads single cells back, so a test
 * can prepare and check the tables without going through the class it tests. Each add helper
 * returns the key of its new row, and those keys tie the rows together: an occasion and a
 * household must exist before addCard can join them. The cell readers then take the same keys.
 */
#pragma once
#include "ScreenTestKit.h"
#include "TestEnvironment.h"

#include <QDate>
#include <QLocale>

namespace tavrin::test {

// Occasions, households and their card rows made by the tests themselves.
class CardTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // Pinned after the base setup so that text formatted through the default locale does not
        // vary with the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    long holidayType() { return long(context().HolidayCardEventTypeID()); }
    long otherType()
    {
        return long(db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = 'Wedding'")).toLongLong());
    }

    long addOccasion(const QString& name, const QDate& date, long typeId = 0)
    {
        // A typeId of 0 stands for the holiday type. The date goes in as ISO text, such as
        // 2025-12-25.
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                                {qlonglong(typeId ? typeId : holidayType()), name, date.toString(Qt::ISODate)}));
    }

    // A household as the lists show it; a null category is stored as NULL.
    long addHousehold(const QString& lookUp, const QVariant& category = QStringLiteral("Family"))
    {
        return long(db().insert(QStringLiteral("INSERT INTO GroupIDs (LookUp, Category) VALUES (?, ?)"), {lookUp, category}));
    }

    // Tests fill this by position, so swapping the two flags would still compile and silently
    // change their data. An unset mailed is stored as NULL.
    struct Card {
        bool send = false;
        bool received = false;
        QVariant mailed;
    };
    long addCard(long partyId, long groupId, const Card& card)
    {
        return long(db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, SendCard, ReceivedCard, DateMailed) "
                                               "VALUES (?, ?, ?, ?, ?)"),
                                {qlonglong(partyId), qlonglong(groupId), int(card.send), int(card.received), card.mailed}));
    }

    QVariant cardValue(long partyId, long groupId, const QString& column)
    {
        // Placeholders bind values, not identifiers, so the column name is written into the text
        // while the keys are bound.
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM PartyDetails WHERE PartyID = ? AND GroupID = ?").arg(column),
                           {qlonglong(partyId), qlonglong(groupId)});
    }
    QVariant partyValue(long partyId, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM Parties WHERE PartyID = ?").arg(column), {qlonglong(partyId)});
    }
    long count(const QString& sql, const QVariantList& values = {}) { return long(db().scalar(sql, values).toLongLong()); }
};

} // namespace tavrin::test
