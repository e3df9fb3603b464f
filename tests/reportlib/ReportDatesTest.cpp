#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "DateForms.h"
#include "MemberRun.h"
#include "OfficeConvert.h"
#include "PageInk.h"
#include "TestEnvironment.h"
#include "SheetCell.h"
#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QDir>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// A generated database whose every stored date is a day of September, the month whose name is
// the widest in most languages ("Sept." in German).
struct SeptemberData {
    QTemporaryDir dir;
    QString file;
    SeptemberData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        for (const QSqlRecord& table : db.select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            const QString name = table.value(0).toString();
            for (const QSqlRecord& column : db.select(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(name)))
                if (column.value(0).toString().contains(QLatin1String("Date"), Qt::CaseInsensitive))
                    db.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = '2027-09-29' || substr(\"%2\", 11) "
                                              "WHERE \"%2\" LIKE '____-__-__%'").arg(name, column.value(0).toString()));
        }
        // Every third household gave a gift and was thanked.
        db.execute("UPDATE PartyDetails SET GReceived = 1, GDateReceived = '2027-09-29', GThankYou = 1, "
                   "GDateThankYou = '2027-09-28', GDescription = 'Vase' WHERE PartyGroupID % 3 = 0");
    }
    static SeptemberData& instance()
    {
        static SeptemberData data;
        return data;
    }
};

class ReportDates : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<tavrin::test::DateForm> {};

// Every report of the catalogue (and the card tracker's), in a locale's short and medium date
// forms: each date it prints, in a field or beside a check box, stands on one line within its
// box, at whatever size that takes.
TEST_P(ReportDates, EveryPrintedDateIsWholeOnOneLineInItsBox)
{
    const tavrin::test::DateForm& c = GetParam();
    const tavrin::test::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    const QString pattern = c.pattern();
    const SeptemberData& data = SeptemberData::instance();
    QStringList names{QStringLiteral("Card Manager")};
    // The catalogue's forms; the actual worksheets print as the budget worksheets and the estimates.
    for (const QSqlRecord& r : db().select("SELECT FormName FROM ReportForms WHERE FormName <> 'Party Finances - Actual Worksheets' "
                                           "ORDER BY FormName"))
        names << r.value(0).toString();
    int dates = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<IReportDocument> doc;
        try {
            doc = runReportWith(name, data.file, {{"SQLWhere", ""}, {"SQLOrderBy", ""}, {"DateFormat", pattern}});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const PageItem& it : doc->page(p).items) {
                QDateTime day;
                QString format;
                const bool checkBox = it.kind == PageItem::Kind::CheckBox;
                const bool date = it.cellValue.typeId() == QMetaType::QDateTime || (checkBox && sheetDateOfText(it.text, &day, &format));
                if (!date || it.text.isEmpty()) continue;
                ++dates;
                const int room = checkBox ? it.rect.width() - qMin(it.rect.height(), 200) - 60 : it.rect.width();
                // As printed: the line as laid out (a line too wide is smaller by itself), else the text.
                const QFont font = it.lines.size() == 1 ? it.lines.first().font : it.font;
                const double width = QFontMetricsF(twipsFont(font)).horizontalAdvance(it.text);
                EXPECT_FALSE(it.text.contains(QLatin1Char('\n')) || it.lines.size() > 1 || it.wrap) << it.text.toStdString() << " broken";
                EXPECT_LE(width, room + 1) << it.text.toStdString() << " is " << width << " twips in " << room << " on page " << p + 1;
            }
    }
    EXPECT_GT(dates, 100);
}

INSTANTIATE_TEST_SUITE_P(Locales, ReportDates, ::testing::ValuesIn(tavrin::test::kDateForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The gift report exported as RTF and HTML and opened as a user opens them (LibreOffice): each
// date is read whole on one line.
struct DateExportCase {
    const char* name;
    tavrin::test::DateForm form;
    ExportFormat format;
    const char* suffix;
};

void PrintTo(const DateExportCase& c, std::ostream* os) { *os << c.name; }

class GiftDatesExported : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<DateExportCase> {};

TEST_P(GiftDatesExported, AreWholeOnOneLine)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const DateExportCase& c = GetParam();
    const tavrin::test::DefaultLocale locale{QLocale(QString::fromLatin1(c.form.locale))};
    const QString pattern = c.form.pattern();
    const auto doc = runReportWith(QStringLiteral("Gifts by Party"), SeptemberData::instance().file,
                                   {{"SQLWhere", ""}, {"SQLOrderBy", ""}, {"DateFormat", pattern}});
    const QDir out(dataFolder());
    ExportTarget target;
    target.fileName = out.filePath(QStringLiteral("gifts") + QLatin1String(c.suffix));
    doc->exportTo(c.format, target);
    const QString opened = tavrin::test::convertedByLibreOffice(target.fileName, QStringLiteral("pdf"), QStringLiteral(".pdf"),
                                                                out.filePath(QStringLiteral("office")));
    ASSERT_FALSE(opened.isEmpty()) << "LibreOffice did not open " << target.fileName.toStdString();

    // The dates as printed: the party's, in the user's form, and the gifts', in the short one.
    const QStringList dates{QLocale().toString(QDate(2027, 9, 29), pattern),
                            QLocale().toString(QDate(2027, 9, 29), QLocale::ShortFormat),
                            QLocale().toString(QDate(2027, 9, 28), QLocale::ShortFormat)};
    QList<tavrin::test::PdfWord> words;
    for (int page = 1; page <= tavrin::test::PageInk::pageCount(opened); ++page) words += tavrin::test::pdfWords(opened, page);
    for (tavrin::test::PdfWord& w : words) w.text.replace(QChar(0x2011), QLatin1Char('-'));
    int whole = 0;
    for (const QString& date : dates) {
        const QStringList parts = date.split(QLatin1Char(' '));
        for (qsizetype k = 0; k < words.size(); ++k) {
            const QString& w = words[k].text;
            if (parts.size() == 1) {
                // A word that begins as the date does is the whole date.
                if (!w.startsWith(date.left(5))) continue;
                EXPECT_TRUE(dates.contains(w)) << date.toStdString() << " broken at \"" << w.toStdString() << "\"";
                whole += dates.contains(w);
            } else if (w == parts[1]) {
                // The month's name between the day and the year, on one line.
                const bool ok = k > 0 && k + 1 < words.size() && words[k - 1].text == parts[0] && words[k + 1].text == parts[2] &&
                                qAbs(words[k - 1].box.bottom() - words[k].box.bottom()) < 1 &&
                                qAbs(words[k + 1].box.bottom() - words[k].box.bottom()) < 1;
                EXPECT_TRUE(ok) << date.toStdString() << " broken about \"" << w.toStdString() << "\"";
                whole += ok;
            }
        }
    }
    EXPECT_GT(whole, 5);
}

INSTANTIATE_TEST_SUITE_P(Forms, GiftDatesExported,
                         ::testing::Values(DateExportCase{"SwedishRtf", tavrin::test::kDateForms[0], ExportFormat::Rtf, ".rtf"},
                                           DateExportCase{"SwedishHtml", tavrin::test::kDateForms[0], ExportFormat::Html, ".htm"},
                                           DateExportCase{"GermanMediumRtf", tavrin::test::kDateForms[3], ExportFormat::Rtf, ".rtf"},
                                           DateExportCase{"GermanMediumHtml", tavrin::test::kDateForms[3], ExportFormat::Html, ".htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
