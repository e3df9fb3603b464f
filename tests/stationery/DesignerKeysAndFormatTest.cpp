/*
 * Drives an open designer window with simulated keys, clicks and tool commands, then checks the
 * text, the format bar and the saved RTF. A test opens an item with the editor focused and acts on
 * it through the fixture's helpers. Where the stored result matters, it runs btnSave first,
 * because stored() reads the database and not the open document. Keys go to the widget that holds
 * the focus at that moment, so a focus that strays carries the text with it and the checks show
 * it.
 */
#include "DesignerWindowKit.h"
#include "FormatBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QTextTable>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Typing and formatting in the designer as the user does it: keys go to whatever has the
// focus, the format bar's buttons are clicked.
class DesignerKeysAndFormatTest : public DesignerWindowTest {
protected:
    // The window is made active before the editor asks for the focus, since a widget gets the
    // keyboard focus only in the active window. Handling the pending events then settles the focus
    // before the first key is sent.
    std::unique_ptr<frmStationeryDesign> openFocused(const QString& rtf)
    {
        auto window = openItem(rtf);
        window->resize(1100, 800);
        QApplication::setActiveWindow(window.get());
        window->editor()->setFocus();
        QApplication::processEvents();
        return window;
    }

    // Looks up the focused widget anew on each call, so a key that moves the focus changes where
    // the next one lands. With nothing focused the ASSERT records a failure and leaves this helper
    // only; the calling test runs on.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    }

    // The widget is looked up once, so the whole text goes to it even if the focus moves while it
    // is typed.
    static void type(const QString& text)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
    }

    static QFontComboBox* fontBox(frmStationeryDesign& window)
    {
        return window.formatBar()->findChild<QFontComboBox*>();
    }

    // A QFontComboBox is a QComboBox too, so the search finds the font box as well and the cast
    // rules it out. The parent check passes over boxes nested inside other widgets of the bar.
    static QComboBox* sizeBox(frmStationeryDesign& window)
    {
        for (QComboBox* box : window.formatBar()->findChildren<QComboBox*>())
            if (!qobject_cast<QFontComboBox*>(box) && box->parent() == window.formatBar())
                return box;
        return nullptr;
    }

    // The document stored for the item, read back.
    std::unique_ptr<QTextDocument> stored(frmStationeryDesign& window)
    {
        auto back = RichDocument::create();
        RtfReader::read(item(window.session().paper().DocID()).value("Document").toString().toLatin1(), *back);
        return back;
    }

    // Selects "join" of "Please join us".
    static void selectJoin(frmStationeryDesign& window)
    {
        // "Please " takes positions 0 to 6, so "join" lies between 7 and 11. textCursor() returns
        // a copy, and the editor's selection changes only when it is set back.
        QTextCursor selection = window.editor()->textCursor();
        selection.setPosition(7);
        selection.setPosition(11, QTextCursor::KeepAnchor);
        window.editor()->setTextCursor(selection);
    }

    // The cursor find() returns ends after the match, so this is the format of the match's last
    // character. Text that isn't found gives an empty format.
    static QTextCharFormat formatAt(const QTextDocument& doc, const QString& text)
    {
        QTextCursor at = doc.find(text);
        return at.isNull() ? QTextCharFormat() : at.charFormat();
    }
};

// The caret starts before "Hello", so the first Tab, the words and the second Tab all land in
// front of it.
TEST_F(DesignerKeysAndFormatTest, TabTypesATabAndKeepsTheFocusInTheText)
{
    auto window = openFocused(letterRtf(QStringLiteral("Hello")));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, window->editor());
    press(Qt::Key_Tab);
    type(QStringLiteral("Table Col2 "));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(window->session().document().firstBlock().text(), QStringLiteral("\tTable Col2 \tHello"));

    // Nothing typed reached the format bar's boxes.
    window->runTool("barStandard", "btnSave");
    // Names in an RTF font table end with a semicolon, so "Col2;" would mean that the typed words
    // had been taken as a font family.
    const QString rtf = item(window->session().paper().DocID()).value("Document").toString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("Col2;"))) << rtf.toStdString();
    EXPECT_EQ(stored(*window)->firstBlock().text(), QStringLiteral("\tTable Col2 \tHello"));
}

TEST_F(DesignerKeysAndFormatTest, TabAndShiftTabMoveBetweenTableCells)
{
    const QString table = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\n"
                                         "\\trowd\\cellx2000\\cellx4000\n\\pard\\intbl A1\\cell\\pard\\intbl B1\\cell\\row\n"
                                         "\\trowd\\cellx2000\\cellx4000\n\\pard\\intbl A2\\cell\\pard\\intbl B2\\cell\\row\n"
                                         "\\pard After\\par}");
    auto window = openFocused(table);
    // A table is a child frame of the document's root frame. The cast gives null for a frame of
    // another kind, and the ASSERT then stops the test.
    QTextTable* grid = window->session().document().rootFrame()->childFrames().isEmpty()
                           ? nullptr
                           : qobject_cast<QTextTable*>(window->session().document().rootFrame()->childFrames().first());
    ASSERT_NE(grid, nullptr);
    placeCaret(*window, grid->cellAt(0, 0).firstPosition());

    // From A1 the first Tab goes to B1, where x makes "xB1"; the second goes to A2, giving "yA2".
    // Shift+Tab returns to the start of B1, so z goes before the x: "zxB1". The row count stays 2,
    // as these moves add no row.
    press(Qt::Key_Tab);
    type(QStringLiteral("x"));
    press(Qt::Key_Tab);   // from the end of a row to the next row's first cell
    type(QStringLiteral("y"));
    press(Qt::Key_Tab, Qt::ShiftModifier);   // back to the row above's last cell
    type(QStringLiteral("z"));
    EXPECT_EQ(QApplication::focusWidget(), window->editor());

    // Asks the table for the cell's bounds on each call, because the typing has shifted the
    // positions.
    auto cellText = [&](int row, int column) {
        QTextCursor cell = grid->cellAt(row, column).firstCursorPosition();
        cell.setPosition(grid->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
        return cell.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("zxB1"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("yA2"));
    EXPECT_EQ(grid->rows(), 2);
}

TEST_F(DesignerKeysAndFormatTest, BoldChosenWithoutASelectionAppliesToTheTextTypedNext)
{
    auto window = openFocused(letterRtf(QStringLiteral("Please join us")));
    // A block's length counts its separator: "Please join us" has 14 characters and length 15, so
    // the caret goes to 14, after the last letter.
    placeCaret(*window, window->session().document().firstBlock().length() - 1);
    QToolButton* bold = window->formatBar()->button(QStringLiteral("bold"));
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_TRUE(bold->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), window->editor());
    type(QStringLiteral(" at the Gala"));
    EXPECT_TRUE(bold->isChecked());

    // The bar follows the caret back into the plain text.
    placeCaret(*window, 3);
    EXPECT_FALSE(bold->isChecked());

    window->runTool("barStandard", "btnSave");
    auto back = stored(*window);
    EXPECT_EQ(back->toPlainText().trimmed(), QStringLiteral("Please join us at the Gala"));
    EXPECT_LT(formatAt(*back, QStringLiteral("Please join us")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(*back, QStringLiteral(" at the Gala")).fontWeight(), QFont::Bold);
}

// With nothing typed after the choices, the saved text must keep its own format. The checked
// italic button shows that the choice was taken up by the bar, though not by the text.
TEST_F(DesignerKeysAndFormatTest, FormatChosenWithoutASelectionLeavesTheTextAsItWas)
{
    auto window = openFocused(letterRtf(QStringLiteral("Dear friends")));
    placeCaret(*window, 4);
    QTest::mouseClick(window->formatBar()->button(QStringLiteral("italic")), Qt::LeftButton);
    QTest::mouseClick(window->formatBar()->button(QStringLiteral("underline")), Qt::LeftButton);
    sizeBox(*window)->setCurrentText(QStringLiteral("20"));
    EXPECT_TRUE(window->formatBar()->button(QStringLiteral("italic"))->isChecked());
    window->runTool("barStandard", "btnSave");
    auto back = stored(*window);
    const QTextCharFormat kept = formatAt(*back, QStringLiteral("Dear friends"));
    EXPECT_FALSE(kept.fontItalic());
    EXPECT_FALSE(kept.fontUnderline());
    // letterRtf writes \fs24, and RTF counts font sizes in half points, so the text is 12 points.
    EXPECT_EQ(kept.fontPointSize(), 12);
}

TEST_F(DesignerKeysAndFormatTest, ColourChosenWithoutASelectionAppliesToTheTextTypedNext)
{
    auto window = openFocused(letterRtf(QStringLiteral("Please join us")));
    placeCaret(*window, window->session().document().firstBlock().length() - 1);
    // The colour is queued before the tool runs, so that it is waiting when a colour is asked for.
    promptStandIn.colours.enqueue(QColor(Qt::red));
    window->runTool("mnuFormat", "btnColor");
    EXPECT_EQ(QApplication::focusWidget(), window->editor());
    type(QStringLiteral(" at the Gala"));

    window->runTool("barStandard", "btnSave");
    auto back = stored(*window);
    EXPECT_EQ(back->toPlainText().trimmed(), QStringLiteral("Please join us at the Gala"));
    EXPECT_EQ(formatAt(*back, QStringLiteral(" at the Gala")).foreground().color(), QColor(Qt::red));
    EXPECT_NE(formatAt(*back, QStringLiteral("Please join us")).foreground().color(), QColor(Qt::red));
}

TEST_F(DesignerKeysAndFormatTest, AFamilyChosenFromTheListAppliesToTheSelection)
{
    auto window = openFocused(letterRtf(QStringLiteral("Please join us")));
    selectJoin(*window);
    QFontComboBox* box = fontBox(*window);
    box->showPopup();
    QAbstractItemView* list = box->view();
    // findText gives -1 for a family that isn't listed, which makes the index invalid and ends the
    // test here, before the click.
    const QModelIndex mono = list->model()->index(box->findText(QStringLiteral("Liberation Mono")), 0);
    ASSERT_TRUE(mono.isValid());
    // Scrolling comes first, since the row's rectangle must lie inside the viewport for the click
    // to hit it.
    list->scrollTo(mono);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(mono).center());

    window->runTool("barStandard", "btnSave");
    auto back = stored(*window);
    EXPECT_EQ(formatAt(*back, QStringLiteral("join")).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
    EXPECT_NE(formatAt(*back, QStringLiteral("Please")).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
}

struct TypedFamilyCase {
    const char* name;
    const char* typed;
    const char* family;   // what the selection gets; nullptr when the name is refused
};

// A fixture of its own, so that the TEST_P below gets the parameter and the base's helpers while
// the TEST_F tests stay without one.
class DesignerFontBoxTest : public DesignerKeysAndFormatTest, public ::testing::WithParamInterface<TypedFamilyCase> {};

// A family typed into the font box is one the machine has, or the box goes back to the
// selection's font and the text keeps it.
TEST_P(DesignerFontBoxTest, ATypedFamilyIsAnInstalledOneOrRefused)
{
    const TypedFamilyCase& c = GetParam();
    auto window = openFocused(letterRtf(QStringLiteral("Please join us")));
    selectJoin(*window);
    QFontComboBox* box = fontBox(*window);
    // Read before any typing, as the name the box must return to after a refusal.
    const QString before = box->currentText();
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == box->lineEdit());
    // Selects the name in the box, so the typed one replaces it; Return then commits it.
    press(Qt::Key_A, Qt::ControlModifier);
    type(QString::fromUtf8(c.typed));
    press(Qt::Key_Return);

    window->runTool("barStandard", "btnSave");
    // The local variable hides the method of the same name even within its own initializer, hence
    // this->.
    const QStringList stored = formatAt(*this->stored(*window), QStringLiteral("join")).fontFamilies().toStringList();
    const QString family = stored.isEmpty() ? QString() : stored.first();
    if (c.family) {
        EXPECT_EQ(family, QString::fromLatin1(c.family));
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.family));
    } else {
        EXPECT_NE(family, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->currentText(), before);
    }
    // A refused name may leave the text with no family of its own; the name the box showed before
    // is then the one looked up.
    EXPECT_TRUE(QFontDatabase::hasFamily(family.isEmpty() ? before : family)) << family.toStdString();
}

// The middle two rows are names accepted in another spelling: "liberation mono" must be stored and
// shown as "Liberation Mono", and "LiberationSans" as "Liberation Sans".
INSTANTIATE_TEST_SUITE_P(
    Families, DesignerFontBoxTest,
    ::testing::Values(TypedFamilyCase{"AsListed", "DejaVu Sans Mono", "DejaVu Sans Mono"},
                      TypedFamilyCase{"OtherCase", "liberation mono", "Liberation Mono"},
                      TypedFamilyCase{"WithoutBlanks", "LiberationSans", "Liberation Sans"},
                      TypedFamilyCase{"NotInstalled", "Tavrin Imaginary Face", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerKeysAndFormatTest, TheFormatBarShowsTheDocumentsFontOnAnEmptyDocument)
{
    auto window = openFocused(QString());
    ASSERT_TRUE(window->session().document().toPlainText().isEmpty());
    const QFont standard = window->session().document().defaultFont();
    EXPECT_EQ(fontBox(*window)->currentFont().family(), standard.family());
    // QString::number writes 12.0 as "12", the form the size box must show.
    EXPECT_EQ(sizeBox(*window)->currentText(), QString::number(standard.pointSizeF()));
    EXPECT_EQ(standard.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(standard.pointSizeF(), 12);
}

} // namespace
