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
             QWidget* focus = QApplication::focusWidget();
             QTest::keyPress(focus, Qt::Key_Control);
             QTest::keyPress(focus, Qt::Key_A, Qt::ControlModifier);
             QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
             QTest::keyRelease(focus, Qt::Key_A);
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
// made, then types `typed` over it.
inline void typeOver(const TypeAheadGesture& gesture, QLineEdit* edit, const QString& typed)
{
    const QString shown = edit->text();
    gesture.perform(edit);
    EXPECT_EQ(edit->text(), shown) << gesture.name;
    if (gesture.wholeSelected) EXPECT_EQ(edit->selectedText(), shown) << gesture.name;
    else EXPECT_TRUE(edit->hasSelectedText()) << gesture.name;
    typeToFocus(typed);
}

// What people do right after the box has completed the letters they typed; `kept`: what the
// box then holds, from those letters.
struct CompletionGesture {
    std::string name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    std::function<QString(const QString& typed)> kept;
};

inline void PrintTo(const CompletionGesture& g, std::ostream* os) { *os << g.name; }

inline const std::vector<CompletionGesture>& completionGestures()
{
    static const std::vector<CompletionGesture> gestures{
        {"Backspace", {{Qt::Key_Backspace, Qt::NoModifier}}, [](const QString& typed) { return typed; }},
        // The second one takes a typed letter.
        {"BackspaceTwice", {{Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}},
         [](const QString& typed) { return typed.chopped(1); }},
        {"Delete", {{Qt::Key_Delete, Qt::NoModifier}}, [](const QString& typed) { return typed; }},
        {"CtrlZ", {{Qt::Key_Z, Qt::ControlModifier}}, [](const QString& typed) { return typed; }},
        // The take-back is the undo of the completion; a second undo does not bring it back.
        {"CtrlZTwice", {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}},
         [](const QString& typed) { return typed; }},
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
    for (const auto& [key, modifiers] : gesture.keys) keyToFocus(key, modifiers);
    EXPECT_EQ(edit->text(), gesture.kept(typed)) << gesture.name;
}

} // namespace tavrin::test
