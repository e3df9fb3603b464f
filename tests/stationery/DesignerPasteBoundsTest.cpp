/*
 * Puts RTF or plain text on the clipboard, pastes it into an open designer window, and compares
 * the document's text before and after. The table from pastes() gives the content and whether it
 * should come in; sizes are built from the DocumentFiles limits, so they follow when a limit
 * changes. Each case is pasted twice in the same window, first by Ctrl+V and then by the toolbar,
 * so both ways in are held to the same result.
 */
#include "DesignerImportKit.h"
#include "DocumentFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// What is pasted into the designer is held to the bounds a file is held to by Import and
// Insert › Text: what holds more than can be laid out in a few seconds changes nothing; what
// holds less comes in.
struct Pasted {
    const char* name;
    QByteArray rtf;      // empty: text only
    QString text;
    bool comesIn;
};

void PrintTo(const Pasted& c, std::ostream* os) { *os << c.name; }

// An RTF table of five cells to a row, with cells / 5 rows: 25 cells make 5 rows. The division
// drops a remainder, so a count that is not a multiple of 5 gives slightly fewer cells.
QByteArray rtfRows(int cells)
{
    QByteArray row = "\\trowd\\cellx2000\\cellx4000\\cellx6000\\cellx8000\\cellx9000";
    row += "\\intbl " + QByteArray("cell\\cell ").repeated(5) + "\\row\n";
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + row.repeated(cells / 5) + "}";
}

std::vector<Pasted> pastes()
{
    // Each refused case oversteps one limit. The long word has no space to break at; the long text
    // repeats a sentence of 13 characters, and its 100 extra copies add 1300 characters, more than
    // the division can round away.
    const int bound = DocumentFiles::kMaxRtfCells;
    return {
        {"RtfTableOfAFewCells", rtfRows(25), QStringLiteral("cell"), true},
        {"RtfTablesPastTheCellBound", rtfRows(bound + 500), QStringLiteral("cell"), false},
        {"TextOfWords", {}, QStringLiteral("Dear guests, welcome. ").repeated(1000), true},
        {"TextWordPastTheBound", {}, QStringLiteral("Dear ") + QString(DocumentFiles::kMaxTextRun + 10, u'Q'), false},
        {"TextPastTheBound", {}, QStringLiteral("Dear guests. ").repeated(int(DocumentFiles::kMaxTextBytes / 13) + 100), false},
    };
}

class DesignerPasteBoundsTest : public DesignerImportTest, public ::testing::WithParamInterface<Pasted> {};

TEST_P(DesignerPasteBoundsTest, HoldsWhatIsPastedToTheBoundsOfAFile)
{
    const Pasted& c = GetParam();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    // Key presses go to QApplication::focusWidget(), which needs an active window and a focused
    // editor.
    QApplication::setActiveWindow(window.get());
    // By the keys and by the toolbar's Paste.
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "Ctrl+V" : "Paste button");
        promptStandIn.clear();
        window->editor()->setFocus();
        QApplication::processEvents();
        placeCaret(*window, 3);
        // Read anew in each round, because an accepted first paste is still in the text when the
        // second begins.
        const QString before = window->session().document().toPlainText();
        // The clipboard takes ownership of the mime data, so each round needs a new object.
        auto* mime = new QMimeData;
        if (!c.rtf.isEmpty())
            mime->setData(QStringLiteral("text/rtf"), c.rtf);
        mime->setText(c.text);
        QGuiApplication::clipboard()->setMimeData(mime);
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        else
            window->runTool(QStringLiteral("barStandard"), QStringLiteral("btnPaste"));
        QApplication::processEvents();
        const QString after = window->session().document().toPlainText();
        if (c.comesIn) {
            EXPECT_GT(after.size(), before.size() + 3);
            EXPECT_EQ(promptStandIn.messages(), QStringList());
        } else {
            EXPECT_EQ(after, before) << "the document changed";
            // What was refused, then why.
            const QString told = promptStandIn.messages().value(0);
            EXPECT_EQ(promptStandIn.messages().size(), 1) << "a refused paste is not told";
            EXPECT_TRUE(told.startsWith(QStringLiteral("What was copied holds more than can be laid out in a few seconds.\nIt")))
                << told.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clipboard, DesignerPasteBoundsTest, ::testing::ValuesIn(pastes()),
                         [](const ::testing::TestParamInfo<Pasted>& info) { return std::string(info.param.name); });

} // namespace
