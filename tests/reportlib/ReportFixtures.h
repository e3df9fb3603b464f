#pragma once
#include "DefaultLocale.h"
#include "TypedNumber.h"
#include "CDBConnection.h"
#include "Currency.h"
#include "DisplayFormats.h"
#include "ReportApi.h"
#include "ReportClass.h"
#include "SqlStatement.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringList>
#include <memory>
#include <optional>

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

// The date and time forms the program derives from the user's locale at start-up and the
// report screen hands to every document.
inline DisplayFormats userFormats()
{
    const QLocale locale;
    return deriveDisplayFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
}

// What the page shows in the locale in force: a date and a time in the user's forms, a date in
// the short form (a "General Date" and the footer's print date), money and a rate.
inline QString userDate(const QDate& date) { return QLocale().toString(date, userFormats().date); }
inline QString userTime(const QTime& time) { return QLocale().toString(time, userFormats().time); }
inline QString shortDate(const QDate& date) { return QLocale().toString(date, QLocale::ShortFormat); }
inline QString shortDateTime(const QDateTime& when) { return QLocale().toString(when, QLocale::ShortFormat); }
inline QString money(double amount) { return Currency::fromDouble(amount).toString(QLocale()); }
inline QString percent(double rate) { return QLocale().toString(rate, 'f', 2) + QLocale().percent(); }
// A line of figures as the page prints it: its caption, then each amount (none: an empty cell).
inline QString moneyLine(const QString& caption, const QList<std::optional<double>>& amounts)
{
    QStringList cells{caption};
    for (const auto& amount : amounts) cells << (amount ? money(*amount) : QString());
    return cells.join(QLatin1Char('|'));
}

// A pattern for any amount as money prints in the locale in force: its symbol, grouping,
// decimals and negative form (a space in it may be any blank, as a PDF's text reader gives it);
// `thousands`: an amount of a thousand or more.
inline QString moneyPattern(bool thousands = false)
{
    const QLocale locale;
    const int decimals = Currency::decimalsShown(locale);
    auto literal = [](const QString& text) {
        QString out;
        for (const QChar c : text) out += c.isSpace() ? QStringLiteral("[\\s\\x{a0}\\x{202f}]") : QRegularExpression::escape(QString(c));
        return out;
    };
    QString digits = QStringLiteral("\\d{1,3}(?:%1\\d{3})%2").arg(literal(locale.groupSeparator()), thousands ? "+" : "*");
    if (decimals > 0) digits += literal(locale.decimalPoint()) + QStringLiteral("\\d{%1}").arg(decimals);
    auto form = [&](double one) {
        const QString sample = Currency::fromDouble(one).toString(locale), unit = locale.toString(1.0, 'f', decimals);
        const qsizetype at = sample.indexOf(unit);
        return literal(sample.left(at)) + digits + literal(sample.mid(at + unit.size()));
    };
    return QStringLiteral("(?:%1|%2)").arg(form(-1), form(1));
}

using tavrin::test::typedNumber;

// A text with its no-break blanks as plain ones, as a PDF's text reader gives them.
inline QString plainBlanks(QString text)
{
    return text.replace(QChar(0x00a0), QLatin1Char(' ')).replace(QChar(0x202f), QLatin1Char(' '));
}

// The footer of a page printed on the tests' fixed day.
inline QString printedFooter(int page, int pages)
{
    return QStringLiteral("Date Printed: %1|%2|of|%3").arg(shortDate(QDate(2026, 6, 15))).arg(page).arg(pages);
}

// A document by report name with the members the report screen sets, run.
inline std::unique_ptr<IReportDocument> runReport(const QString& reportName, const QString& databaseFile, const QString& where,
                                                  const QString& orderBy = QString(), const QString& criteria = QString())
{
    Report library;
    auto doc = library.GetNewReport(reportName);
    if (!doc) throw ReportError(QStringLiteral("no document for ") + reportName);
    doc->setMember(QStringLiteral("TimeFormat"), userFormats().time);
    doc->setMember(QStringLiteral("DateFormat"), userFormats().date);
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

using tavrin::test::DefaultLocale;

// en_US for the page texts: for pages compared with texts written in US forms.
class UsLocale : public DefaultLocale {
public:
    UsLocale() : DefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)) {}
};

} // namespace tavrin::reports::test
