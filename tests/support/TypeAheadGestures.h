#pragma once
#include "ScreenTestKit.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::test {

// What people do in a type-ahead box before typing over its text: each starts with a click
// at the text's end, then sends its keys to whichever widget holds the focus. `wholeSelected`:
// the box's whole text is selected afterwards.
struct TypeAheadGesture {
    std::string name;
    std::function<void(QLineEdit*)> perform;
    bool wholeSelected;
};

inline void PrintTo(const TypeAheadGesture& g, std::ostream* os) { *os << g.name; }

// A click in a window makes it the active one, as the window manager does; offscreen, a window
// is active only when the test makes it so, and a click alone would leave the focus nowhere.
inline void clickAtEnd(QLineEdit* edit)
{
    activateWindowOf(edit);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
}

inline const std::vector<TypeAheadGesture>& typeAheadGestures()
{
    static const std::vector<TypeAheadGesture> gestures{
        {"CtrlA", [](QLineEdit* e) { clickAtEnd(e); keyToFocus(Qt::Key_A, Qt::ControlModifier); }, true},
        // Ctrl let go before the A, as many people do.
        {"CtrlAReleasedFirst",
         [](QLineEdit* e) {
             clickAtEnd(e);
             modifierKeysToFocus(true, Qt::ControlModifier);
             keyEventToFocus(true, Qt::Key_A, Qt::ControlModifier, keyText(Qt::Key_A, Qt::ControlModifier));
             modifierKeysToFocus(false, Qt::ControlModifier);
             keyEventToFocus(false, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
         },
         true},
        {"ShiftHome", [](QLineEdit* e) { clickAtEnd(e); keyToFocus(Qt::Key_Home, Qt::ShiftModifier); }, true},
        // Undo brings the deleted text back, selected as it was.
        {"DeleteThenCtrlZ",
         [](QLineEdit* e) {
             clickAtEnd(e);
             keyToFocus(Qt::Key_Home, Qt::ShiftModifier);
             keyToFocus(Qt::Key_Delete);
             keyToFocus(Qt::Key_Z, Qt::ControlModifier);
         },
         true},
        {"DoubleClick", [](QLineEdit* e) { activateWindowOf(e); QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(6, e->height() / 2)); }, false},
    };
    return gestures;
}

// Selects the box's text by `gesture`, checks that the text and the user's selection stay as
// made, then types `typed` over it. Answers what the box must then hold, as any text box does:
// the selection replaced by what was typed (a word double-clicked is that word only).
inline QString typeOver(const TypeAheadGesture& gesture, QLineEdit* edit, const QString& typed)
{
    const QString shown = edit->text();
    gesture.perform(edit);
    EXPECT_EQ(edit->text(), shown) << gesture.name;
    if (gesture.wholeSelected) EXPECT_EQ(edit->selectedText(), shown) << gesture.name;
    else EXPECT_TRUE(edit->hasSelectedText()) << gesture.name;
    const QString expected = shown.left(edit->selectionStart()) + typed + shown.mid(edit->selectionEnd());
    typeToFocus(typed);
    return expected;
}

// What people do right after the box has completed the letters they typed; `kept`: what the
// box then holds, from those letters.
struct CompletionGesture {
    std::string name;
    std::function<void()> keys;   // sent to whichever widget holds the focus
    std::function<QString(const QString& typed)> kept;
};

inline void PrintTo(const CompletionGesture& g, std::ostream* os) { *os << g.name; }

// Ctrl held down while Z is pressed `times`, then let go.
inline void ctrlHeldWithZ(int times)
{
    modifierKeysToFocus(true, Qt::ControlModifier);
    for (int i = 0; i < times; ++i) {
        keyEventToFocus(true, Qt::Key_Z, Qt::ControlModifier, keyText(Qt::Key_Z, Qt::ControlModifier));
        keyEventToFocus(false, Qt::Key_Z, Qt::ControlModifier, keyText(Qt::Key_Z, Qt::ControlModifier));
    }
    modifierKeysToFocus(false, Qt::ControlModifier);
}

inline const std::vector<CompletionGesture>& completionGestures()
{
    const auto same = [](const QString& typed) { return typed; };
    static const std::vector<CompletionGesture> gestures{
        {"Backspace", [] { keyToFocus(Qt::Key_Backspace); }, same},
        // The second one takes a typed letter.
        {"BackspaceTwice", [] { keyToFocus(Qt::Key_Backspace); keyToFocus(Qt::Key_Backspace); },
         [](const QString& typed) { return typed.chopped(1); }},
        {"Delete", [] { keyToFocus(Qt::Key_Delete); }, same},
        {"CtrlZ", [] { keyToFocus(Qt::Key_Z, Qt::ControlModifier); }, same},
        // The take-back is the undo of the completion; a second undo does not bring it back,
        // whether Ctrl is pressed again or held down for both.
        {"CtrlZTwice", [] { keyToFocus(Qt::Key_Z, Qt::ControlModifier); keyToFocus(Qt::Key_Z, Qt::ControlModifier); }, same},
        {"CtrlHeldZTwice", [] { ctrlHeldWithZ(2); }, same},
        // Ctrl let go before each Z comes up, as a quick chord (xdotool's "ctrl+z ctrl+z") plays it.
        {"CtrlZTwiceCtrlLetGoFirst",
         [] {
             chordModifiersLetGoFirst(Qt::Key_Z, Qt::ControlModifier);
             chordModifiersLetGoFirst(Qt::Key_Z, Qt::ControlModifier);
         },
         same},

    };
    return gestures;
}

// Empties the box as a user does, types `typed` (which the box must complete to something
// longer), then performs `gesture`; checks the box holds what the gesture keeps.
inline void typeThenTakeBack(const CompletionGesture& gesture, QLineEdit* edit, const QString& typed)
{
    clickAtEnd(edit);
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    keyToFocus(Qt::Key_Delete);
    typeToFocus(typed);
    ASSERT_GT(edit->text().size(), typed.size()) << "no completion of " << typed.toStdString();
    gesture.keys();
    EXPECT_EQ(edit->text(), gesture.kept(typed)) << gesture.name;
}

} // namespace tavrin::test
