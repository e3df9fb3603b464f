/*
 * Replays short scripts of key presses and toolbar commands in the stationery designer's own
 * window over sample RTF documents, and hands the words of the resulting pages to a reference
 * check. Each document and script pair gets its own database row, which is opened, edited at a
 * chosen caret position, saved, and opened again in a second window. The lines cover the pages
 * before the save, the messages shown, and the pages after reopening. Keys go to whichever widget
 * has the focus, so a window must be shown and its editor focused before a script starts.
 */
#include "PageWords.h"
#include "PictureBytes.h"
#include "ReferenceRun.h"
#include "StationeryDesignSession.h"
#include "TestEnvironment.h"
#include "frmStationeryDesign.h"
#include "PagedView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <functional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Where a script starts in the document: its start, the first table's first cell, or just
// after its first picture written in the text.
enum class Place { Start, FirstCell, AfterPicture };

// Gives -1 when the document has no such place, which pagesThrough turns into an empty result and
// the test skips.
int positionOf(const QTextDocument& doc, Place place)
{
    if (place == Place::FirstCell) {
        // Only the root frame's direct children are looked at, so a nested table is never taken as
        // the first one; frames that are not tables fail the cast and are passed over.
        for (QTextFrame* frame : doc.rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame)) return table->cellAt(0, 0).firstCursorPosition().position();
        return -1;
    }
    if (place == Place::AfterPicture) {
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) return it.fragment().position() + 1;
        return -1;
    }
    return 0;
}

// The focused widget is looked up afresh for each key, so keys follow the focus if a tool moves
// it. With nothing focused the key is dropped silently.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key(key), modifiers);
}

void type(const QString& text)
{
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyClicks(focused, text);
}

// A short script of what a user does in the designer, from a place in the document.
struct Script {
    // Becomes the end of the case name, so two scripts of one name would give the same case twice
    // for a document.
    const char* name;
    Place place;
    std::function<void(frmStationeryDesign&, ScriptedPrompt&, const QString& pictures)> run;
};

const QList<Script>& scripts()
{
    static const QList<Script> all{
        {"type-at-start", Place::Start, [](frmStationeryDesign&, ScriptedPrompt&, const QString&) { type(QStringLiteral("Dear Ann, ")); }},
        {"enter-and-backspace-at-paragraph-edges", Place::Start,
         [](frmStationeryDesign&, ScriptedPrompt&, const QString&) {
             press(Qt::Key_End);
             press(Qt::Key_Return);
             type(QStringLiteral("new line"));
             press(Qt::Key_Home);
             // Home has put the caret in front of the typed text, so this Backspace acts on the
             // paragraph edge and not on a letter.
             press(Qt::Key_Backspace);
             press(Qt::Key_Down);
             press(Qt::Key_Home);
             press(Qt::Key_Backspace);
             press(Qt::Key_End, Qt::ControlModifier);
             press(Qt::Key_Return);
             press(Qt::Key_Backspace);
             // Ctrl+End took the caret to the end of the document, so Delete is pressed with
             // nothing after it to remove.
             press(Qt::Key_Delete);
         }},
        {"bold-and-italic-over-all", Place::Start,
         [](frmStationeryDesign&, ScriptedPrompt&, const QString&) {
             // The selection made here has to last through both shortcuts, as neither selects
             // anything itself.
             press(Qt::Key_A, Qt::ControlModifier);
             press(Qt::Key_B, Qt::ControlModifier);
             press(Qt::Key_I, Qt::ControlModifier);
         }},
        {"name-and-table-fields", Place::Start,
         [](frmStationeryDesign& window, ScriptedPrompt&, const QString&) {
             window.runTool(QStringLiteral("smnuFields"), QStringLiteral("btnName"));
             type(QStringLiteral(" at "));
             window.runTool(QStringLiteral("smnuFields"), QStringLiteral("btnTableName"));
         }},
        {"typed-undone-and-redone", Place::Start,
         [](frmStationeryDesign&, ScriptedPrompt&, const QString&) {
             type(QStringLiteral("one "));
             press(Qt::Key_Return);
             type(QStringLiteral("two"));
             press(Qt::Key_Z, Qt::ControlModifier);
             press(Qt::Key_Z, Qt::ControlModifier);
             // Two undos and one redo leave one undone step, so the pages show a state partway
             // through the history.
             press(Qt::Key_Y, Qt::ControlModifier);
         }},
        {"pictures-as-character-and-fixed", Place::Start,
         [](frmStationeryDesign& window, ScriptedPrompt& prompt, const QString& pictures) {
             // The path is queued before the tool runs, because the script gets no turn again
             // until runTool returns.
             prompt.paths.enqueue(pictures + QStringLiteral("/blue.png"));
             window.runTool(QStringLiteral("smnuPicture"), QStringLiteral("btnAtCaretPosition"));
             prompt.paths.enqueue(pictures + QStringLiteral("/red.png"));
             window.runTool(QStringLiteral("smnuPicture"), QStringLiteral("btnAsFixedObject"));
         }},
        {"tab-through-cells", Place::FirstCell,
         [](frmStationeryDesign&, ScriptedPrompt&, const QString&) {
             type(QStringLiteral("A"));
             press(Qt::Key_Tab);
             type(QStringLiteral("B"));
             // Qt reports Shift+Tab as Key_Backtab with Shift held, so the key is sent in that
             // form.
             press(Qt::Key_Backtab, Qt::ShiftModifier);
             type(QStringLiteral("C"));
         }},
        {"backspace-and-delete-at-cell-edges", Place::FirstCell,
         [](frmStationeryDesign&, ScriptedPrompt&, const QString&) {
             press(Qt::Key_Backspace);
             press(Qt::Key_End);
             press(Qt::Key_Delete);
             press(Qt::Key_Return);
             press(Qt::Key_Backspace);
         }},
        {"rows-and-columns-inserted-and-deleted", Place::FirstCell,
         [](frmStationeryDesign& window, ScriptedPrompt&, const QString&) {
             window.runTool(QStringLiteral("smnuTableInsert"), QStringLiteral("btnInsertRowBelow"));
             window.runTool(QStringLiteral("smnuTableInsert"), QStringLiteral("btnInsertColRight"));
             // Typed between the inserts and the column's deletion, so the pages show whether the
             // text went with the column.
             type(QStringLiteral("new"));
             window.runTool(QStringLiteral("smnuTableDelete"), QStringLiteral("btnDeleteColumn"));
         }},
        {"backspace-after-a-picture-then-undo", Place::AfterPicture,
         [](frmStationeryDesign&, ScriptedPrompt&, const QString&) {
             press(Qt::Key_Backspace);
             press(Qt::Key_Z, Qt::ControlModifier);
             // The new paragraph shows where undo left the caret.
             press(Qt::Key_Return);
         }},
    };
    return all;
}

// Documents as users bring them: lists, tables plain, merged and nested, pictures in the text
// and wrapped, a header.
const char* const kDocuments[] = {"paragraph-bulleted-2-levels.rtf", "paragraph-indented-hanging.rtf", "table-default.rtf",
                                  "table-merged-both.rtf",           "table-nested-2-first-fixed.rtf", "word-picture-inline-left.rtf",
                                  "word-picture-square-left.rtf",    "header.rtf"};

class ReferenceDesignerKeys : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        partyId_ = long(db().insert("INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'Summer Party')"));
        // Both files are closed, and so written out, when these locals go at the end of SetUp,
        // before a script can insert them.
        QFile blue(pictures_.filePath(QStringLiteral("blue.png"))), red(pictures_.filePath(QStringLiteral("red.png")));
        ASSERT_TRUE(blue.open(QIODevice::WriteOnly) && red.open(QIODevice::WriteOnly));
        blue.write(pngBytes(Qt::blue, 40, 20));
        red.write(pngBytes(Qt::red, 30, 30));
    }

    // An item of the party holding `rtf`, on A4 with 2 cm margins.
    long itemHolding(const QByteArray& rtf)
    {
        // Sizes are in twentieths of a point, 567 to the centimetre: 11906 is 21 cm and 1134 is 2
        // cm. Height comes before width in the column list. Latin-1 turns each RTF byte into one
        // character, so none is lost on the way into the text column.
        return long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, Document, Height, Width, "
                                "TopMargin, BottomMargin, LeftMargin, RightMargin, Orientation) "
                                "VALUES (?, 14, ?, ?, 16838, 11906, 1134, 1134, 1134, 1134, 1)",
                                {qlonglong(partyId_), QStringLiteral("Letter %1").arg(++items_), QString::fromLatin1(rtf)}));
    }

    // The window is shown and activated before the editor takes the focus, and the events are
    // processed so that this has settled; otherwise press and type could find no focused widget.
    // The caller owns the window.
    std::unique_ptr<frmStationeryDesign> open(long id)
    {
        auto window = std::make_unique<frmStationeryDesign>(id, 14, 0, QStringLiteral("Summer Party"), partyId_);
        window->load();
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        window->editor()->setFocus();
        QApplication::processEvents();
        return window;
    }

    // The script run on the document as its item opens, then saved as the toolbar saves it and
    // the item opened again.
    QStringList pagesThrough(const QByteArray& rtf, const Script& script)
    {
        const long id = itemHolding(rtf);
        QStringList lines;
        {
            // The inner scope destroys the edited window before the item is opened again, so the
            // second window shares no state with it.
            auto window = open(id);
            const int at = positionOf(window->session().document(), script.place);
            if (at < 0) return {};
            QTextCursor cursor = window->editor()->textCursor();
            cursor.setPosition(at);
            window->editor()->setTextCursor(cursor);
            // Clears what opening the window left behind, so the messages listed below come from
            // the script and the save.
            promptStandIn.clear();
            script.run(*window, promptStandIn, pictures_.path());
            lines << QStringLiteral("== ") + QLatin1String(script.name) << pageWords(window->session().document());
            window->runTool(QStringLiteral("barStandard"), QStringLiteral("btnSave"));
            for (const QString& message : promptStandIn.messages()) lines << QStringLiteral("told: ") + message;
        }
        auto again = open(id);
        return lines << QStringLiteral("== saved and opened again") << pageWords(again->session().document());
    }

    long partyId_ = 0;
    // Counts up through the whole test, as it is one fixture: "Letter 1", "Letter 2" and so on
    // keep the document names distinct.
    int items_ = 0;
    // Deleted with its pictures when the fixture goes, so it outlasts every script.
    QTemporaryDir pictures_;
};

TEST_F(ReferenceDesignerKeys, PagesAfterEachScriptAndAfterSaveAndReopen)
{
    ReferenceKind keys(QStringLiteral("designer-keys"));
    for (const char* name : kDocuments) {
        QFile file(QStringLiteral(TAVRIN_REFERENCE_DIR "/corpus/documents/") + QLatin1String(name));
        // A document that cannot be opened ends the whole test here, before finish is reached.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray rtf = file.readAll();
        for (const Script& script : scripts()) {
            const QStringList lines = pagesThrough(rtf, script);
            if (lines.isEmpty()) continue;   // the document has no such place
            // The name is cut at its first dot: "table-default.rtf" with "tab-through-cells" gives
            // "table-default-tab-through-cells".
            keys.check(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0) + QLatin1Char('-') + QLatin1String(script.name), lines);
        }
    }
    keys.finish();
}

} // namespace
