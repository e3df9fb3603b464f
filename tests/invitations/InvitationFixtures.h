#pragma once
#include "ScreenTestKit.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

namespace tavrin::test {

struct Member {
    int type = 0;
    QString first;
    QString last;
    QString title;
    QString suffix;
};

// Parties and households made by the invitation tests themselves.
class InvitationTest : public TavrinTest {
protected:
    // Dates in the locale's own form, as the program takes them at load.
    void SetUp() override
    {
        TavrinTest::SetUp();
        context().loadDisplayFormats();
    }
    // A date as the user types it and the screens show it.
    QString dateText(int year, int month, int day)
    {
        return QLocale().toString(QDate(year, month, day), context().DateFormat());
    }

    long eventType(const QString& name = QStringLiteral("Wedding"))
    {
        return long(db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = ?"), {name}).toLongLong());
    }

    long addParty(const QString& name, const QString& type = QStringLiteral("Wedding"), bool menuRequired = false)
    {
        return long(db().insert(
            QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\", MenuSelectionRequired) VALUES (?, ?, ?, ?)"),
            {qlonglong(eventType(type)), name, QStringLiteral("2026-09-12"), menuRequired ? 1 : 0}));
    }

    // A household of the category (Null when `category` is a null QString) with its members;
    // answers the members' GuestIDs in the order given.
    QList<long> addHousehold(const QVariant& category, const QList<Member>& members, long* groupId = nullptr)
    {
        const qlonglong group = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {category});
        if (groupId) *groupId = long(group);
        QList<long> ids;
        const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };   // never Null
        for (const Member& m : members)
            ids.append(long(db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix) "
                                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                                        {group, m.type, text(m.title), text(m.first), text(m.last), text(m.suffix)})));
        return ids;
    }

    // Invites the guests directly, the first as the primary invitee; answers the PartyGroupID.
    long invite(long partyId, long groupId, const QList<long>& guests, bool replied = false)
    {
        const long partyGroup = long(db().insert(
            QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, ?)"),
            {qlonglong(partyId), qlonglong(groupId), replied ? 1 : 0}));
        bool primary = true;
        for (long guest : guests) {
            db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"),
                        {qlonglong(partyId), qlonglong(guest), primary ? 1 : 0});
            primary = false;
        }
        return partyGroup;
    }

    QVariant partyDetail(const QString& column, long partyGroup)
    {
        return value(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyGroupID = ?").arg(column), {qlonglong(partyGroup)});
    }

    long count(const QString& sql, const QVariantList& values = {}) { return long(db().scalar(sql, values).toLongLong()); }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values); }
};

// Clears a field, types into it as the user would and leaves it for `next`, so it is saved.
inline void typeAndLeave(QWidget* field, const QString& text, QWidget* next)
{
    field->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    else QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    // Keys as a US keyboard types them; a character it has no key for (the narrow blank of
    // French groups) as that character's text alone.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) QTest::keyClick(field, c.toLatin1());
        else typeInto(field, QString(c));
    }
    next->setFocus();
    QCoreApplication::processEvents();
}

// Clicks the list's one entry of that text.
inline void clickEntry(QListWidget* list, const QString& entry)
{
    const auto items = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    QCoreApplication::processEvents();
}

} // namespace tavrin::test
