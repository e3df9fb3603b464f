#include "Currency.h"
#include "DatabaseGenerator.h"
#include "EngineTestSupport.h"
#include "MemberRun.h"
#include "ParamNames.h"
#include "ProcessLocale.h"
#include "ReportExports.h"
#include "ReportRunner.h"
#include "Spreadsheet.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;
using tavrin::test::cellName;
using tavrin::test::ProcessLocale;
using tavrin::test::spreadsheetSheetXml;
using tavrin::test::SheetCell;
using tavrin::test::spreadsheetCells;
using tavrin::test::spreadsheetPrintedText;
using tavrin::test::spreadsheetRows;

namespace {

const QString kTicked = QStringLiteral("\u2611"), kUnticked = QStringLiteral("\u2610");

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Lines of items joined by "|", empty items dropped, so a sheet's columns and a page's items
// compare however the columns fall.
QString squeezed(QString text)
{
    text.replace(QRegularExpression("\\|+"), "|");
    text.replace(QRegularExpression("(^|\\n)\\|"), "\\1");
    text.replace(QRegularExpression("\\|(\\n|$)"), "\\1");
    return text;
}

// The sheet as shown, each boolean cell written as the mark of its stored state (LibreOffice
// names the states in its own language).
QString sheetText(const QList<QStringList>& rows, const QMap<QString, SheetCell>& cells)
{
    QStringList lines;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList shown = rows[r];
        for (int c = 0; c < shown.size(); ++c)
            if (const SheetCell cell = cells.value(cellName(r, c)); cell.type == "b") shown[c] = cell.value == "1" ? kTicked : kUnticked;
        lines << shown.join('|');
    }
    return squeezed(lines.join('\n'));
}

// A pattern for the texts a Qt date or time format writes ("dd.MM.yyyy", "h:mm AP").
QString formatPattern(const QString& format)
{
    static const QList<std::pair<QString, QString>> parts = {
        {"yyyy", "\\d{4}"}, {"yy", "\\d\\d"}, {"MMMM", "\\w+"}, {"MMM", "\\w+\\.?"}, {"MM", "\\d\\d"}, {"M", "\\d{1,2}"},
        {"dd", "\\d\\d"}, {"d", "\\d{1,2}"}, {"HH", "\\d\\d"}, {"H", "\\d{1,2}"}, {"hh", "\\d\\d"}, {"h", "\\d{1,2}"},
        {"mm", "\\d\\d"}, {"ss", "\\d\\d"}, {"AP", "[AP]M"}};
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const auto part = std::find_if(parts.cbegin(), parts.cend(), [&](const auto& p) { return format.mid(i).startsWith(p.first); });
        if (part != parts.cend()) {
            out += part->second;
            i += part->first.size();
        } else {
            out += format[i].isSpace() ? QStringLiteral("\\s") : QRegularExpression::escape(QString(format[i]));
            ++i;
        }
    }
    return out;
}

struct SheetData {
    QTemporaryDir dir;
    QString file;
    qint64 party = 0, budgetParty = 0, cardOccasion = 0;

    SheetData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        party = db.scalar("SELECT p.PartyID FROM Parties p JOIN EventTypes e USING (EventTypeID) WHERE e.IsFamilyAndFriends = 0 "
                          "AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0 "
                          "ORDER BY (SELECT count(*) FROM PartyDetails d WHERE d.PartyID = p.PartyID) DESC, p.PartyID")
                    .toLongLong();
        budgetParty = db.scalar("SELECT PartyID FROM ExpenseCategories GROUP BY PartyID ORDER BY count(*) DESC, PartyID").toLongLong();
        cardOccasion = db.scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Holiday Cards' ORDER BY PartyID").toLongLong();
        // Guests at a hotel check in on the day they arrive.
        db.execute("UPDATE PartyDetails SET CheckInDate = ADate WHERE Hotel IS NOT NULL");
    }
    static SheetData& instance()
    {
        static SheetData data;
        return data;
    }
};

struct SheetCase {
    const char* reportName;
    const char* where;       // %1 the party of the report's kind
    const char* partyMember; // the member that carries the party, or nullptr
    qint64 SheetData::*party;
    const char* checkBoxes;  // whether the report's rows carry check boxes
};

const SheetCase kSheetCases[] = {
    {"RSVPs - One-line", " Where Parties.PartyID = %1 ", nullptr, &SheetData::party, "yes"},
    {"Party Finances - Budget Summary", " Where PartyID = %1 ", "PartyID", &SheetData::budgetParty, nullptr},
    {"Card Manager", "Where PartyID = %1", "PartyID", &SheetData::cardOccasion, "yes"},
};

class ReportSheets : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
        const SheetCase& c = GetParam();
        const SheetData& data = SheetData::instance();
        const qint64 party = data.*c.party;
        ASSERT_NE(party, 0);
        QVariantMap members{{"SQLWhere", QString::fromLatin1(c.where).arg(party)}, {"SQLOrderBy", ""}};
        if (c.partyMember) members.insert(QLatin1String(c.partyMember), party);
        doc = runReportWith(QString::fromLatin1(c.reportName), data.file, members);
        ASSERT_GT(doc->pageCount(), 0);
    }
    QString file(const QString& name) const { return QDir(dataFolder()).filePath(name); }
    QString textExport()
    {
        ExportTarget t;
        t.fileName = file("r.txt");
        t.fieldDelimiter = "|";
        t.pageDelimiter = "\n";
        doc->exportTo(ExportFormat::Text, t);
        return readAll(t.fileName);
    }
    void exportSheet()
    {
        ExportTarget t;
        t.fileName = file("r.xlsx");
        doc->exportTo(ExportFormat::Excel, t);
        cells = spreadsheetCells(t.fileName);
        shown = spreadsheetRows(t.fileName);
        ASSERT_FALSE(shown.isEmpty());
    }
    // The stored values of the cells of one type.
    QStringList cellsOfType(const QString& type) const
    {
        QStringList out;
        for (int r = 0; r < shown.size(); ++r)
            for (int c = 0; c < shown[r].size(); ++c)
                if (const SheetCell cell = cells.value(cellName(r, c)); cell.type == type) out << cell.value;
        return out;
    }

    std::unique_ptr<IReportDocument> doc;
    QMap<QString, SheetCell> cells;
    QList<QStringList> shown;
};

// The spreadsheet shows every item as the page shows it, check boxes as their state.
TEST_P(ReportSheets, ShowTheReportsTextsWithCheckBoxStates)
{
    exportSheet();
    const QString text = textExport();
    EXPECT_EQ(sheetText(shown, cells).toStdString(), squeezed(QString(text).replace(kTicked + ' ', kTicked + '|').replace(kUnticked + ' ', kUnticked + '|')).toStdString());
    const QStringList booleans = cellsOfType("b");
    EXPECT_EQ(booleans.count("1"), text.count(kTicked));
    EXPECT_EQ(booleans.count("0"), text.count(kUnticked));
    if (GetParam().checkBoxes) {
        EXPECT_GT(text.count(kTicked), 0);
        EXPECT_GT(text.count(kUnticked), 0);
    }
}

// Money, counts, dates and times in the locale's forms are number cells; names and addresses
// stay texts.
TEST_P(ReportSheets, NumbersAndDatesAreNumberCells)
{
    exportSheet();
    const QLocale locale;
    const QRegularExpression number(QStringLiteral("^(%1|\\d+|%2|%3|%4)$")
                                        .arg(moneyPattern(), formatPattern(userFormats().date), formatPattern(userFormats().time),
                                             formatPattern(locale.dateFormat(QLocale::ShortFormat))));
    int numbers = 0;
    for (int r = 0; r < shown.size(); ++r)
        for (int c = 0; c < shown[r].size(); ++c) {
            const QString& s = shown[r][c];
            const QString type = cells.value(cellName(r, c)).type;
            if (s.isEmpty() || type == "b") continue;
            const bool isNumber = number.match(s).hasMatch();
            numbers += isNumber;
            EXPECT_EQ(type, isNumber ? "n" : "s") << cellName(r, c).toStdString() << " " << s.toStdString();
        }
    EXPECT_GT(numbers, 0);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportSheets, ::testing::ValuesIn(kSheetCases),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return tavrin::test::caseName(info.param.reportName, info.index); });

// A spreadsheet adds the budget's figures: each column of the categories' plain values sums to
// the totals row.
class BudgetSheet : public tavrin::test::TavrinTest {};

TEST_F(BudgetSheet, CategoriesAddUpToTheTotalsRow)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const SheetData& data = SheetData::instance();
    const auto doc = runReportWith("Party Finances - Budget Summary", data.file,
                                   {{"SQLWhere", QString(" Where PartyID = %1 ").arg(data.budgetParty)}, {"SQLOrderBy", ""},
                                    {"PartyID", data.budgetParty}});
    ExportTarget t;
    t.fileName = QDir(dataFolder()).filePath("budget.xlsx");
    doc->exportTo(ExportFormat::Excel, t);
    const auto rows = spreadsheetRows(t.fileName);
    const auto cells = spreadsheetCells(t.fileName);
    int header = -1, totals = -1;
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].contains("Expense Category")) header = r;
        if (rows[r].contains("Totals:")) totals = r;
    }
    ASSERT_GE(header, 0);
    ASSERT_GT(totals, header + 1);
    int summed = 0;
    for (int c = 0; c < rows[totals].size(); ++c) {
        const SheetCell total = cells.value(cellName(totals, c));
        if (total.type != "n") continue;
        double sum = 0;
        for (int r = header + 1; r < totals; ++r) {
            const SheetCell item = cells.value(cellName(r, c));
            EXPECT_EQ(item.type, "n") << rows[r].join('|').toStdString();
            sum += item.value.toDouble();
        }
        EXPECT_NEAR(sum, total.value.toDouble(), 0.005) << rows[header].value(c).toStdString();
        ++summed;
    }
    EXPECT_EQ(summed, 3);   // budget, actual, over/(under)
}

// LibreOffice prints every number and date of an exported report in full: each column is as
// wide as its widest shown value, so none shows as "###".
struct WidthCase {
    SheetCase report;
    QString (*inFull)();   // a pattern of what the sheet must show in full
};

class SheetWidths : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(SheetWidths, ShowEveryNumberAndDateInFull)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const SheetCase& c = GetParam().report;
    const SheetData& data = SheetData::instance();
    const qint64 party = data.*c.party;
    QVariantMap members{{"SQLWhere", QString::fromLatin1(c.where).arg(party)}, {"SQLOrderBy", ""}};
    if (c.partyMember) members.insert(QLatin1String(c.partyMember), party);
    const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file, members);
    ExportTarget t;
    t.fileName = QDir(dataFolder()).filePath("widths.xlsx");
    doc->exportTo(ExportFormat::Excel, t);
    const QString printed = spreadsheetPrintedText(t.fileName);
    ASSERT_FALSE(printed.trimmed().isEmpty());
    EXPECT_FALSE(printed.contains("###")) << printed.toStdString();
    // What the sheet must show in full: the budget's amounts, the hotel's check-in dates.
    EXPECT_TRUE(printed.contains(QRegularExpression(GetParam().inFull()))) << printed.toStdString();
}

const WidthCase kWidthCases[] = {
    {{"Party Finances - Budget Summary", " Where PartyID = %1 ", "PartyID", &SheetData::budgetParty, nullptr}, [] { return moneyPattern(true); }},
    {{"Guest Hotel Information", " Where Parties.PartyID = %1 ", nullptr, &SheetData::party, nullptr},
     [] { return formatPattern(userFormats().date).replace("\\d{4}", "2026"); }},
};
INSTANTIATE_TEST_SUITE_P(Reports, SheetWidths, ::testing::ValuesIn(kWidthCases), [](const ::testing::TestParamInfo<WidthCase>& info) {
    return tavrin::test::caseName(info.param.report.reportName, info.index);
});

// In the attendance sheet each party's check boxes stand in the column of the party's turned
// heading, and the count of parties under its own.
TEST_F(BudgetSheet, AttendanceTicksStandUnderTheirHeadings)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const SheetData& data = SheetData::instance();
    const auto doc = runReportWith("Guest Party Attendance", data.file, {{"SQLWhere", ""}, {"SQLOrderBy", ""}});
    ExportTarget t;
    t.fileName = QDir(dataFolder()).filePath("attendance.xlsx");
    doc->exportTo(ExportFormat::Excel, t);
    const auto rows = spreadsheetRows(t.fileName);
    const auto cells = spreadsheetCells(t.fileName);
    QSet<int> headed, ticked, counted;
    int countColumn = -1;
    const QRegularExpression count("^\\d+$");
    for (int r = 0; r < rows.size(); ++r) {
        const bool headings = rows[r].contains("Note: Parties with no attendees are not included.");
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& shown = rows[r][c];
            if (cells.value(cellName(r, c)).type == "b") ticked << c;
            else if (shown == "# of Parties Attending") countColumn = c;
            else if (headings && !shown.isEmpty() && !shown.startsWith("Note:")) headed << c;
            else if (cells.value(cellName(r, c)).type == "n" && count.match(shown).hasMatch()) counted << c;
        }
    }
    ASSERT_GE(headed.size(), 3);
    EXPECT_EQ(ticked, headed);
    EXPECT_TRUE(counted.contains(countColumn)) << "each guest's count stands under \"# of Parties Attending\"";
}

// A field's cell: numbers and dates by their value and format, a text as a text even when
// it reads as a number, a document's own text a number only when it is how that number prints
// in the locale in force; the sheet shows each as the page shows it.
class FieldCells : public tavrin::test::TavrinTest {};

TEST_F(FieldCells, FollowTheValueAndTheShownText)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    // `text`: the document's own text, else the value in the format; `plain`: a number cell's value.
    struct Case { QVariant value; const char* format; QString text; const char* plain; };
    const QLocale locale;
    // The user's date and time forms, as documents are given them.
    const QByteArray dateFormat = userFormats().date.toUtf8(), timeFormat = userFormats().time.toUtf8();
    // Money one decimal short of how it prints, and the largest amount money holds.
    const QString moneyCut = money(12.5).replace(locale.toString(12.5, 'f', 2), locale.toString(12.5, 'f', 1));
    const QString largest = Currency::fromUnits(9223372036854775800).toString(locale);
    const QList<Case> cases = {
        {QString("02134"), "", {}, nullptr},
        {QString("2134"), "", {}, nullptr},
        {QVariant(), "", "02134", nullptr},
        {QVariant(), "", money(16416.87), "16416.87"},
        {QVariant(), "", money(-3519), "-3519"},
        {QVariant(), "", locale.toString(1250), "1250"},
        {QVariant(), "", "12", "12"},
        {QVariant(), "", moneyCut, nullptr},
        {83.325, "Currency", {}, "83.32"},
        {-1234.5, "Currency", {}, "-1234.5"},
        // Beyond fourteen digits a sheet's number would lose the cents: the figure goes as its text.
        {999999999999.99, "Currency", {}, "999999999999.99"},
        {9999999999999.99, "Currency", {}, nullptr},
        {22337203685477.58, "Currency", {}, nullptr},
        {QVariant(), "", largest, nullptr},
        {-900000000000000.0, "Currency", {}, nullptr},
        {qlonglong(7), "", {}, "7"},
        {0.0825, "Percent", {}, "0.0825"},
        {qlonglong(1), "Yes/No", {}, nullptr},
        {QString("2025-12-27"), dateFormat.constData(), {}, "46018"},
        {QString("2025-12-27 16:00:00"), "General Date", {}, "46018.6666666667"},
        {QString("16:00:00"), timeFormat.constData(), {}, "0.666666666666667"},
        {QString("2025-12-27"), "d MMMM yyyy", {}, "46018"},
        {QString("not a date"), dateFormat.constData(), {}, nullptr},
    };
    ActiveReport r;
    QList<QVariantList> rows;
    for (const Case& c : cases) rows << QVariantList{c.value};
    r.setRows(rowsOf({"V"}, rows));
    r.Detail().Height = 300;
    Field& f = boundField(r.Detail(), "txtV", "V");
    f.Width = 4000;
    int row = 0;
    QStringList page;
    r.Detail().Format = [&] {
        const Case& c = cases[row++];
        f.OutputFormat = QString::fromUtf8(c.format);
        f.Text = c.text.isNull() ? formatValue(f.Value, f.OutputFormat) : c.text;
        page << f.Text;
    };
    r.Run();
    const QString path = QDir(dataFolder()).filePath("fields.xlsx");
    exportXlsx(r.pages(), path);
    const auto cells = spreadsheetCells(path);
    const auto shown = spreadsheetRows(path);
    ASSERT_EQ(shown.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(plainBlanks(shown[i].value(0)).toStdString(), plainBlanks(page[i]).toStdString()) << i;
        const SheetCell cell = cells.value(cellName(i, 0));
        EXPECT_EQ(cell.type.toStdString(), c.plain ? "n" : "s") << i << ' ' << page[i].toStdString();
        if (c.plain && cell.type == "n") EXPECT_NEAR(cell.value.toDouble(), QString::fromLatin1(c.plain).toDouble(), 1e-9) << i;
    }
}

// Every stored cell as "A1 n 1234.56" lines.
std::string storedCells(const QMap<QString, SheetCell>& cells)
{
    QStringList lines;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) lines << it.key() + ' ' + it->type + ' ' + it->value;
    return lines.join('\n').toStdString();
}

// A report of money (one amount with cents, one below a unit), a percentage, a date and a time,
// exported to a sheet.
void exportFigures(const QString& path)
{
    struct Figure { QVariant value; const char* format; };
    const QList<Figure> figures = {
        {1234.56, "Currency"}, {0.5, "Currency"}, {28644.39, "Currency"}, {0.0825, "Percent"},
        {QString("2027-06-12"), "MM/dd/yyyy"}, {QString("14:30:00"), "h:mm AP"},
    };
    ActiveReport r;
    QList<QVariantList> rows;
    for (const Figure& f : figures) rows << QVariantList{f.value};
    r.setRows(rowsOf({"V"}, rows));
    r.Detail().Height = 300;
    Field& f = boundField(r.Detail(), "txtV", "V");
    f.Width = 4000;
    int row = 0;
    r.Detail().Format = [&] {
        f.OutputFormat = QString::fromLatin1(figures[row++].format);
        f.Text = formatValue(f.Value, f.OutputFormat);
    };
    r.Run();
    exportXlsx(r.pages(), path);
}

// The program runs under the user's locale, which Qt hands to the C library at start-up; the
// sheet's numbers, dates, times and column widths are written as the file format wants them
// whatever that locale is: the sheet equals the one made under C, read from its XML and in
// LibreOffice. Qt's own texts stay in US forms, so only the C library's locale changes.
class SheetsUnderALocale : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<const char*> {
protected:
    UsLocale locale;
};

TEST_P(SheetsUnderALocale, EqualTheSheetMadeUnderC)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QString plain = QDir(dataFolder()).filePath("c.xlsx"), local = QDir(dataFolder()).filePath("local.xlsx");
    {
        ProcessLocale c("C.UTF-8");
        ASSERT_TRUE(c.isSet());
        exportFigures(plain);
    }
    {
        ProcessLocale user(GetParam());
        ASSERT_TRUE(user.isSet()) << GetParam() << " is missing (scripts/setup makes it)";
        exportFigures(local);
    }
    const auto cells = spreadsheetCells(plain);
    const QStringList stored = {"1234.56", "0.5", "28644.39", "0.0825", "46550", "0.6041666666666666"};
    for (int i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(cells.value(cellName(i, 0)).type.toStdString(), "n") << i;
        EXPECT_EQ(cells.value(cellName(i, 0)).value.toStdString(), stored[i].toStdString()) << i;
    }
    EXPECT_EQ(storedCells(spreadsheetCells(local)), storedCells(cells));
    EXPECT_EQ(QString::fromUtf8(spreadsheetSheetXml(local)).toStdString(), QString::fromUtf8(spreadsheetSheetXml(plain)).toStdString());
    const auto shown = spreadsheetRows(plain);
    ASSERT_EQ(shown.size(), stored.size());
    EXPECT_EQ(shown[0].value(0).toStdString(), "$1,234.56");
    EXPECT_EQ(shown[1].value(0).toStdString(), "$0.50");
    EXPECT_EQ(shown[5].value(0).toStdString(), "2:30 PM");
    const auto rowsText = [](const QList<QStringList>& rows) {
        QStringList lines;
        for (const QStringList& row : rows) lines << row.join('|');
        return lines.join('\n').toStdString();
    };
    EXPECT_EQ(rowsText(spreadsheetRows(local)), rowsText(shown));
}

// A user of that locale all through (Qt's texts and the C library) opens the sheet in a
// LibreOffice of the same locale: every figure shows the digits the page shows, cents and time of
// day included (LibreOffice spells separators and AM/PM its own way).
TEST_P(SheetsUnderALocale, ShowThePagesFiguresToTheUser)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    ProcessLocale user(GetParam());
    ASSERT_TRUE(user.isSet()) << GetParam() << " is missing (scripts/setup makes it)";
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()).section('.', 0, 0)));
    const QString path = QDir(dataFolder()).filePath("user.xlsx");
    exportFigures(path);
    const auto shown = spreadsheetRows(path);
    ASSERT_EQ(shown.size(), 6);
    const auto digits = [](const QString& text) { return QString(text).remove(QRegularExpression("\\D")).toStdString(); };
    const QStringList page = {formatValue(1234.56, "Currency"), formatValue(0.5, "Currency"), formatValue(28644.39, "Currency"),
                              formatValue(0.0825, "Percent"), formatValue(QString("2027-06-12"), "MM/dd/yyyy"),
                              formatValue(QString("14:30:00"), "h:mm AP")};
    EXPECT_EQ(digits(page[0]), "123456");
    for (int i = 0; i < page.size(); ++i) EXPECT_EQ(digits(shown[i].value(0)), digits(page[i])) << shown[i].value(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, SheetsUnderALocale, ::testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 5);
                         });


// A report of one column of figures, each in its own output format, exported to a sheet.
void exportColumn(const QVariantList& values, const QString& format, const QString& path)
{
    ActiveReport r;
    QList<QVariantList> rows;
    for (const QVariant& v : values) rows << QVariantList{v};
    r.setRows(rowsOf({"V"}, rows));
    r.Detail().Height = 300;
    Field& f = boundField(r.Detail(), "txtV", "V");
    f.Width = 4000;
    r.Detail().Format = [&] { f.Text = formatValue(f.Value, format); };
    r.Run();
    exportXlsx(r.pages(), path);
}

// An address of several lines shares one cell: the cell wraps at its breaks and its row is as
// tall as its lines, so the printed sheet shows every line; a one-line row keeps its height.
TEST_F(FieldCells, ALineBrokenTextWrapsInARowAsTallAsItsLines)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const QStringList address = {"Mr. and Mrs. Ann Lee", "12 Rue de Grenelle", "Paris, 75007", "FR"};
    ActiveReport r;
    r.setRows(rowsOf({"V"}, {{address.join("\r\n")}, {QString("One line")}}));
    r.Detail().Height = 300;
    Field& f = boundField(r.Detail(), "txtV", "V");
    f.Width = 3000;
    f.CanGrow = true;
    r.Run();
    const QString path = QDir(dataFolder()).filePath("address.xlsx");
    exportXlsx(r.pages(), path);
    const QString xml = QString::fromUtf8(spreadsheetSheetXml(path));
    static const QRegularExpression firstRow(R"(<row r="1"[^>]*ht="60"[^>]*customHeight="1")");
    EXPECT_TRUE(xml.contains(firstRow)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QRegularExpression(R"(<row r="2"[^>]*customHeight)"))) << xml.toStdString();
    const QString printed = spreadsheetPrintedText(path);
    for (const QString& line : address) EXPECT_TRUE(printed.contains(line)) << line.toStdString() << '\n' << printed.toStdString();
}

// A money text as its reader sees it: its digits (in whichever script), its symbol, its minus
// or brackets; separators, spaces and direction marks are the spreadsheet program's own spelling.
std::string figureSeen(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isDigit()) out += QChar(u'0' + c.digitValue());
        else if (c.isLetter() || c.category() == QChar::Symbol_Currency || QStringLiteral("()-").contains(c)) out += c;
    }
    return out.toStdString();
}

// The user's currency all through: a debt, nothing and a large sum show in the sheet as on the
// page, with the currency's own decimals, symbol and negative form, and the cell holds the
// amount the page shows.
class CurrencySheets : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        TavrinTest::TearDown();
    }
    QLocale saved;
};

TEST_P(CurrencySheets, ShowWhatThePageShows)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    ProcessLocale user((QString::fromLatin1(GetParam()) + ".UTF-8").toLatin1().constData());
    ASSERT_TRUE(user.isSet()) << GetParam() << " is missing (scripts/setup makes it)";
    const QVariantList amounts = {-139.4, 0.0, 1234567.8915};
    const QString path = QDir(dataFolder()).filePath("money.xlsx");
    exportColumn(amounts, "Currency", path);
    const auto shown = spreadsheetRows(path);
    const auto cells = spreadsheetCells(path);
    ASSERT_EQ(shown.size(), amounts.size());
    const QLocale locale;
    for (int i = 0; i < amounts.size(); ++i) {
        const Currency amount = Currency::fromVariant(amounts[i]);
        const QString page = amount.toString(locale);
        EXPECT_EQ(figureSeen(shown[i].value(0)), figureSeen(page)) << shown[i].value(0).toStdString() << " / " << page.toStdString();
        EXPECT_EQ(cells.value(cellName(i, 0)).type.toStdString(), "n") << i;
        EXPECT_EQ(Currency::fromDouble(cells.value(cellName(i, 0)).value.toDouble()), amount.roundedAsShown(locale)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CurrencySheets, ::testing::Values("ja_JP", "ko_KR", "ar_KW", "ar_BH", "de_DE", "en_US"));

} // namespace
