/*
 * Exports small reports to PDF, RTF, Excel, HTML and plain text, then looks for the report's texts
 * in the written files. The fixture runs a three-guest report once per test, and most tests export
 * that document into the test's data folder. The delimiter and rotation tests build their own
 * report instead and hand its pages straight to an export function. Binary formats are read back
 * through command line tools, the others as UTF-8 text.
 */
#include "EngineTestSupport.h"
#include "ReportExports.h"
#include "TestDocuments.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// Blocks for up to 30 seconds and returns only standard output. A program that cannot start gives
// an empty string, so a missing tool shows up as a failed text check.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

ExportTarget to(const QString& fileName)
{
    ExportTarget t;
    t.fileName = fileName;
    return t;
}

// An unreadable file also gives an empty string, which fails the caller's content checks.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ExportTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // Members are set before Run(), which lays out the pages the tests export. The criteria
        // text mixes an accented letter with markup characters, so each format has to encode or
        // escape it.
        doc.setMember("ConnectionString", databaseFile());
        doc.setMember("ReportName", "Guest Names");
        doc.setMember("Criteria", "Café & <friends>");
        doc.Run();
    }
    QString file(const QString& name) const { return QDir(dataFolder()).filePath(name); }
    NameListReport doc{3};
};

TEST_F(ExportTest, PdfHoldsThePageText)
{
    doc.exportTo(ExportFormat::Pdf, to(file("r.pdf")));
    const QString text = run("pdftotext", {"-layout", file("r.pdf"), "-"});
    EXPECT_TRUE(text.contains("Guest Names"));
    EXPECT_TRUE(text.contains("Café & <friends>"));
    EXPECT_TRUE(text.contains("Guest 3"));
    EXPECT_TRUE(text.contains("1 of 1"));
}

TEST_F(ExportTest, RtfReadsBackAsTheLines)
{
    doc.exportTo(ExportFormat::Rtf, to(file("r.rtf")));
    const QString rtf = readAll(file("r.rtf"));
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\u233?"));   // é
    // The raw checks above need no tool and have already counted; only the read-back is skipped.
    if (QStandardPaths::findExecutable("unrtf").isEmpty()) GTEST_SKIP() << "unrtf is not installed";
    const QString text = run("unrtf", {"--text", file("r.rtf")});
    EXPECT_TRUE(text.contains("Guest Names"));
    EXPECT_TRUE(text.contains("Guest 2"));
    EXPECT_TRUE(text.contains("<friends>"));
}

TEST_F(ExportTest, XlsxCellsHoldTheTexts)
{
    doc.exportTo(ExportFormat::Excel, to(file("r.xlsx")));
    const QString strings = run("unzip", {"-p", file("r.xlsx"), "xl/sharedStrings.xml"});
    const QString sheet = run("unzip", {"-p", file("r.xlsx"), "xl/worksheets/sheet1.xml"});
    for (const QString& s : {QString("Guest Names"), QString("Guest 1"), QString("guest"), QString("Café &amp; &lt;friends&gt;")})
        EXPECT_TRUE(strings.contains(s)) << s.toStdString();
    EXPECT_TRUE(sheet.contains("r=\"A1\""));
    // The pattern wants column letters before the 3, so it counts cells such as A3 and not the row
    // element itself.
    EXPECT_EQ(sheet.count(QRegularExpression("r=\"[A-Z]+3\"")), 2);   // the first name and its side label share a row
}

TEST_F(ExportTest, HtmlPlacesEveryTextEscaped)
{
    doc.exportTo(ExportFormat::Html, to(file("r.htm")));
    const QString html = readAll(file("r.htm"));
    EXPECT_TRUE(html.contains(">Guest 3</span>"));
    EXPECT_TRUE(html.contains("Café &amp; &lt;friends&gt;"));
}

TEST_F(ExportTest, TextExportJoinsItemsAndPagesByTheDelimiters)
{
    ActiveReport r;
    r.setRows(rowsOf({"A", "B"}, {{"a1", "b1"}, {"", ""}, {"a3", "b3"}}));
    r.PageSettings.TopMargin = 0;
    // Leaves 600 of height for rows of 300, so the third row starts page two.
    r.PageSettings.BottomMargin = 15840 - 600;   // two rows a page
    r.Detail().Height = 300;
    boundField(r.Detail(), "txtA", "A");
    boundField(r.Detail(), "txtB", "B", 2000);
    r.Run();
    ASSERT_EQ(r.pages().size(), 2);
    struct Case { ExportTarget options; QString expected; };
    // The second row is blank. With the flag false it still gives a line holding its delimiter,
    // "\n," after "a1,b1"; with true the whole line goes. A null page delimiter puts nothing
    // between the pages.
    const QList<Case> cases = {
        {{QString(), ",", "<PAGE>", false}, "a1,b1\n,<PAGE>a3,b3"},
        {{QString(), ",", "<PAGE>", true}, "a1,b1<PAGE>a3,b3"},
        {{QString(), "\t", QString(), false}, "a1\tb1\n\ta3\tb3"},
    };
    for (const Case& c : cases) {
        ExportTarget t = c.options;
        t.fileName = QDir(dataFolder()).filePath("r.txt");
        exportText(r.pages(), t);
        EXPECT_EQ(readAll(t.fileName), c.expected);
    }
}

TEST_F(ExportTest, RotatedTextReachesThePdf)
{
    ActiveReport r;
    r.setRows(rowsOf({"X"}, {{1}}));
    Label& l = r.addSection(SectionKind::ReportHeader, "ReportHeader").add<Label>("lblTurned");
    l.Caption = "Sideways";
    l.Angle = 900;
    // The box is far taller than wide, so the caption has its room along the height.
    l.Width = 300;
    l.Height = 2000;
    r.sectionNamed("ReportHeader").Height = 2200;
    r.Run();
    exportPdf(r.pages(), file("turned.pdf"));
    EXPECT_TRUE(run("pdftotext", {file("turned.pdf"), "-"}).contains("Sideways"));
}

} // namespace
