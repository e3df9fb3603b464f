/*
 * Sets up tests of the report screen: a database filled through small insert helpers, and document
 * makers swapped for ones that record what is put on a document. SetUp saves a real maker before
 * it registers a recording one under the same document name, and TearDown puts the saved ones back
 * before the base class cleans up. The recording documents append to one list held by the fixture,
 * in the order of the puts, and putsOn and lastPut read it. A derived class turns the swap off
 * through withStandIns.
 */
#pragma once
#include "DocumentCatalogue.h"
#include "ReportDocument.h"
#include "ReportNameTable.h"
#include "TestEnvironment.h"

#include <QMap>
#include <QSqlRecord>

namespace tavrin::test {

// One member put on a stand-in document, with the document's name.
struct MemberPut {
    QString document;
    QString member;
    QVariant value;
};

// A stand-in for every document of the library: it takes any member and records the puts.
class RecordingDocument : public reports::ReportDocument {
public:
    // The list is borrowed, so it has to outlive the document; the fixture passes its own.
    RecordingDocument(QString name, QList<MemberPut>* puts) : name_(std::move(name)), puts_(puts)
    {
        report().Source = QStringLiteral("SELECT 1 AS One");   // enough for a preview to run
    }
    void setMember(const QString& name, const QVariant& value) override
    {
        // Appended before the name is looked at, so a repeated put adds an entry and does not
        // replace the earlier one.
        puts_->append({name_, name, value});
        // Besides being recorded, the connection string reaches the report, whatever the letter
        // case of the member's name.
        if (name.compare(QLatin1String("ConnectionString"), Qt::CaseInsensitive) == 0) report().ConnectionString = value.toString();
    }
    QString documentName() const { return name_; }

private:
    QString name_;
    QList<MemberPut>* puts_;
};

// A fresh database with parties, households and stand-in documents under every document name.
class ReportsTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // Leaves realMakers_ empty, so TearDown has nothing to put back.
        if (!withStandIns()) return;
        // The contains check handles a document named by several entries once. A second pass would
        // save the recording maker as if it were the real one, and TearDown would then restore
        // that.
        for (const reports::ReportNameEntry& e : reports::reportNameTable())
            if (!e.document.isEmpty() && !realMakers_.contains(e.document)) {
                realMakers_.insert(e.document, reports::documentMaker(e.document));
                // The name is captured by value because the maker outlives the loop. It also
                // captures the fixture, so it must be unregistered before the fixture goes.
                reports::addDocumentMaker(e.document,
                                          [this, d = e.document] { return std::make_unique<RecordingDocument>(d, &puts); });
            }
    }
    void TearDown() override
    {
        // The library's own documents come back for the tests that print them.
        for (auto maker = realMakers_.cbegin(); maker != realMakers_.cend(); ++maker)
            reports::addDocumentMaker(maker.key(), maker.value());
        realMakers_.clear();
        TavrinTest::TearDown();
    }

    // Tests of the library's own documents keep them.
    virtual bool withStandIns() const { return true; }

    // The flag is a column name of EventTypes, which SQL cannot bind, so it is pasted into the
    // text; pass literals.
    long eventType(const char* flag)
    {
        return long(db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE %1 <> 0").arg(QLatin1String(flag))).toLongLong());
    }
    long birthdayType()
    {
        return long(db().scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE IsHolidayCard = 0 AND IsGreetingCard = 0 "
                                               "AND IsFamilyAndFriends = 0 ORDER BY EventTypeID")).toLongLong());
    }
    // Type 0 stands for birthdayType(), and a null date gives a party without one.
    long addParty(const QString& name, const QVariant& isoDate, long type = 0)
    {
        return long(db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                                {qlonglong(type ? type : birthdayType()), name, isoDate}));
    }
    // Adds one group and one guest in it, the last name doubling as LookUp. The label 'old' is a
    // marker: a test sees a rebuild by its change.
    long addHousehold(const QString& first, const QString& last, const QVariant& category, const QString& city = {},
                      const QString& state = {})
    {
        const long group = long(db().insert(QStringLiteral("INSERT INTO GroupIDs (LookUp, Label, Category, City, State) "
                                                           "VALUES (?, 'old', ?, ?, ?)"),
                                            {last, category, city, state}));
        db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, ?, ?)"),
                    {qlonglong(group), first, last});
        return group;
    }
    // Invites every member of the household, with its names stored as "old".
    void invite(long party, long group)
    {
        db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (?, ?, 'old', 'old')"),
                    {qlonglong(party), qlonglong(group)});
        // One row for each guest of the group, so the guests have to be there before the
        // invitation.
        db().execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) SELECT ?, GuestID FROM GuestNames WHERE GroupID = ?"),
                     {qlonglong(party), qlonglong(group)});
    }
    void addCategory(long party, const QString& category, bool vendorRequired)
    {
        db().insert(QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, ?, ?)"),
                    {qlonglong(party), category, int(vendorRequired)});
    }
    QList<MemberPut> putsOn(const QString& document) const
    {
        QList<MemberPut> on;
        for (const MemberPut& p : puts)
            if (p.document == document) on.append(p);
        return on;
    }
    // Runs through to the end, so the latest put wins; a member that was not put gives an invalid
    // QVariant. Unlike setMember's check, the name must match in letter case.
    QVariant lastPut(const QString& document, const QString& member) const
    {
        QVariant v;
        for (const MemberPut& p : putsOn(document))
            if (p.member == member) v = p.value;
        return v;
    }

    // Filled by the recording documents through a pointer to it.
    QList<MemberPut> puts;

private:
    // Real makers by document name, and at the same time the set of names already replaced.
    QMap<QString, reports::DocumentMaker> realMakers_;
};

} // namespace tavrin::test
