#pragma once
#include "CDBConnection.h"
#include "ReportApi.h"
#include "ReportClass.h"
#include "SqlStatement.h"

#include <QLocale>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

namespace tavrin::reports::test {

// Small hand-made parties and households for the document tests, written as the screens store
// them (booleans 1/0, ISO dates, empty name parts '').
class ReportFixtures {
public:
    explicit ReportFixtures(CDBConnection& db) : db_(db) {}

    qint64 party(const QString& name, const QString& date = QStringLiteral("2026-07-04"), qint64 kind = 10)
    {
        return db_.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\", \"Time\", GivenBy, Address, City, "
                                         "State, PostalCode, Notes) VALUES (?, ?, ?, '18:30:00', 'The Hosts', '1 Elm St', "
                                         "'Springfield', 'IL', '62704', 'Bring chairs.')"),
                          {kind, name, date});
    }
    qint64 household(const QString& category = QStringLiteral("Friends"), const QVariant& homePhone = {},
                     const QVariant& notes = {})
    {
        return db_.insert(QStringLiteral("INSERT INTO GroupIDs (Category, HPhone, Notes, Label, Address, City, State, PostalCode, "
                                         "Country) VALUES (?, ?, ?, 'Label', '5 Oak Ave', 'Springfield', 'IL', '62704', 'USA')"),
                          {category, homePhone, notes});
    }
    qint64 guest(qint64 group, int type, const QString& first, const QString& last, const QVariantMap& more = {})
    {
        const qint64 id = db_.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, ?, ?, ?)"),
                                     {group, type, first, last});
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            db_.execute(QStringLiteral("UPDATE GuestNames SET %1 = ? WHERE GuestID = ?").arg(it.key()), {it.value(), id});
        return id;
    }
    // The household's record for the party (set columns through `more`).
    qint64 invite(qint64 party, qint64 group, const QString& formal, const QVariantMap& more = {})
    {
        const qint64 id = db_.insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel) VALUES (?, ?, ?)"),
                                     {party, group, formal});
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            db_.execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(it.key()), {it.value(), id});
        return id;
    }
    void inviteGuest(qint64 party, qint64 guest, bool primary, bool attending, const QVariantMap& more = {})
    {
        db_.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (?, ?, ?, ?)"),
                    {party, guest, primary ? 1 : 0, attending ? 1 : 0});
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            db_.execute(QStringLiteral("UPDATE Invitees SET %1 = ? WHERE PartyID = ? AND GuestID = ?").arg(it.key()),
                        {it.value(), party, guest});
    }

private:
    CDBConnection& db_;
};

// The rows of a statement, each as its columns' texts joined by "|".
inline QStringList statementRows(CDBConnection& db, const SqlStatement& s)
{
    QStringList out;
    for (const QSqlRecord& r : db.select(s.text, s.values)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << r.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A document by report name with the members the report screen sets, run.
inline std::unique_ptr<IReportDocument> runReport(const QString& reportName, const QString& databaseFile, const QString& where,
                                                  const QString& orderBy = QString(), const QString& criteria = QString())
{
    Report library;
    auto doc = library.GetNewReport(reportName);
    if (!doc) throw ReportError(QStringLiteral("no document for ") + reportName);
    doc->setMember(QStringLiteral("TimeFormat"), QStringLiteral("h:mm AP"));
    doc->setMember(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
    doc->setMember(QStringLiteral("ConnectionString"), databaseFile);
    doc->setMember(QStringLiteral("SQLWhere"), where);
    doc->setMember(QStringLiteral("SQLOrderBy"), orderBy);
    doc->setMember(QStringLiteral("Criteria"), criteria);
    doc->setMember(QStringLiteral("ReportName"), reportName);
    doc->Run();
    return doc;
}

// Every page's text lines, fields joined by "|".
inline QStringList documentLines(const IReportDocument& doc)
{
    QStringList lines;
    for (int p = 0; p < doc.pageCount(); ++p) lines << doc.pageText(p, QStringLiteral("|")).split(QLatin1Char('\n'));
    return lines;
}

// en_US for the page texts, the earlier default restored after.
class UsLocale {
public:
    UsLocale() : saved_(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~UsLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace tavrin::reports::test
