#pragma once
#include "Screen.h"
#include "ScriptedPrompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace tavrin::test {

// The main window's tool states as a screen sets them.
class RecordingShell : public ShellServices {
public:
    QMap<QString, bool> enabled;
    void EnableTool(const QString& tool) override { enabled[tool] = true; }
    void DisableTool(const QString& tool) override { enabled[tool] = false; }
    void ChangeChildBand(long index) override { bands.append(index); }
    void ClickSlider(const QString&) override {}
    bool printOverviewPopup = false;
    bool sideBarVisible = true;
    QList<long> bands;   // ChangeChildBand calls, in order
    void SetPrintOverviewPopup(bool attached) override { printOverviewPopup = attached; }
    void SetSideBarVisible(bool visible) override { sideBarVisible = visible; }
};

// How long a dialog may stay up after the test's answers: ample for an answer a test gives
// from a timer, and short of waiting for ever.
inline constexpr int kDialogLeftOpenMilliseconds = 30000;

// Fails the running test and closes `modal` when it is still up `limitMilliseconds` after the
// test's answers, naming it and the boxes shown since `boxesBefore`: an answer the dialog
// refused (a length it could not read, OK that did not close it) would otherwise leave its
// exec() waiting for ever.
inline void failIfLeftOpen(QWidget* modal, qsizetype boxesBefore, int limitMilliseconds = kDialogLeftOpenMilliseconds)
{
    if (!modal->isVisible()) return;
    auto* watch = new QTimer(modal);   // goes with the dialog
    QElapsedTimer since;
    since.start();
    QObject::connect(watch, &QTimer::timeout, modal, [watch, modal, boxesBefore, since, limitMilliseconds] {
        const bool open = modal->isVisible();
        if (open && since.elapsed() < limitMilliseconds) return;
        watch->stop();
        watch->deleteLater();
        if (!open) return;
        QStringList boxes;
        if (auto* scripted = dynamic_cast<ScriptedPrompt*>(&prompt())) boxes = scripted->messages().mid(boxesBefore);
        ADD_FAILURE() << "The dialog \"" << modal->windowTitle().toStdString() << "\" (" << modal->metaObject()->className()
                      << ") is still open after the test's answers; boxes shown meanwhile: "
                      << (boxes.isEmpty() ? QStringLiteral("none") : QLatin1Char('"') + boxes.join(QStringLiteral("\", \"")) + QLatin1Char('"')).toStdString();
        modal->close();
    });
    watch->start(100);
}

// Runs `drive` on the next modal dialog once it is showing (inside its exec()); a benchmark
// polls without delay, so the wait does not count in its figures. A dialog the answers leave
// open fails the test rather than hanging it.
inline void whenModal(std::function<void(QWidget*)> drive, int pollMilliseconds = 10)
{
    auto* timer = new QTimer;
    timer->setInterval(pollMilliseconds);
    QObject::connect(timer, &QTimer::timeout, [timer, drive = std::move(drive)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            auto* scripted = dynamic_cast<ScriptedPrompt*>(&prompt());
            const qsizetype boxesBefore = scripted ? scripted->messages().size() : 0;
            const QPointer<QWidget> shown = modal;
            drive(modal);
            if (shown) failIfLeftOpen(shown, boxesBefore);
        }
    });
    timer->start();
}

// Types text as a user would: key presses that reach the widget's handlers.
inline void typeInto(QWidget* w, const QString& text)
{
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Shows `target`'s window and makes it the active one, as the window manager does on a click.
inline void activateWindowOf(QWidget* target)
{
    QWidget* window = target->window();
    window->show();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
}

// Shows a top-level window at `size` and makes it the active one, as a desktop of that size
// shows a program's main window: the size is set again once shown, as the window manager does.
inline void showActiveAtSize(QWidget* window, QSize size)
{
    window->setGeometry(QRect(QPoint(0, 0), size));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    window->resize(size);
    activateWindowOf(window);
}

// Where the keyboard's next event goes: an open pop-up (a drop-down list) takes the keys,
// otherwise the widget holding the focus at that moment.
inline QWidget* keyboardTarget()
{
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// One key going down or up, to whichever widget takes the keys then; `held`: the modifiers
// down before it, as the X server reports them.
inline void keyEventToFocus(bool press, int key, Qt::KeyboardModifiers held, const QString& text)
{
    if (QWidget* target = keyboardTarget()) QTest::simulateEvent(target, press, key, held, text, false);
}

// The modifier keys of `modifiers`, each pressed (or let go) on its own as a keyboard sends them.
inline void modifierKeysToFocus(bool press, Qt::KeyboardModifiers modifiers)
{
    static const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt},
        {Qt::MetaModifier, Qt::Key_Meta}};
    Qt::KeyboardModifiers held = press ? Qt::KeyboardModifiers() : modifiers;
    for (int i = 0; i < 4; ++i) {
        const auto& [modifier, key] = keys[press ? i : 3 - i];
        if (!(modifiers & modifier)) continue;
        keyEventToFocus(press, key, held, QString());
        held ^= modifier;
    }
}

// The text a key sends with `modifiers` held: Ctrl makes a letter a control character; keys
// that type nothing send none.
inline QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return {};
    if (modifiers & Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(char16_t(key - Qt::Key_A + 1))) : QString();
    const char ascii = QTest::keyToAscii(key);
    if (!ascii) return {};
    return (modifiers & Qt::ShiftModifier) ? QString(QChar::fromLatin1(ascii)).toUpper() : QString(QChar::fromLatin1(ascii));
}

// A key as a keyboard sends it: its modifiers pressed on their own first, the key down and up
// with them held, the modifiers let go; each event to whichever widget takes the keys then
// (the first key typed into a grid opens the cell's editor, which takes the rest).
inline void keyStrokeToFocus(int key, Qt::KeyboardModifiers modifiers, const QString& text, int gapMs = 0)
{
    const auto pause = [gapMs] {
        if (gapMs > 0) QTest::qWait(gapMs / 4);
    };
    if (modifiers) {
        modifierKeysToFocus(true, modifiers);
        pause();
    }
    keyEventToFocus(true, key, modifiers, text);
    pause();
    keyEventToFocus(false, key, modifiers, text);
    if (modifiers) {
        pause();
        modifierKeysToFocus(false, modifiers);
    }
}

// A chord as xdotool and many hands play it: the modifiers down, the key down, the modifiers
// let go, then the key: its key-up comes without them.
inline void chordModifiersLetGoFirst(int key, Qt::KeyboardModifiers modifiers)
{
    modifierKeysToFocus(true, modifiers);
    const QString text = keyText(Qt::Key(key), modifiers);
    keyEventToFocus(true, key, modifiers, text);
    modifierKeysToFocus(false, modifiers);
    keyEventToFocus(false, key, Qt::NoModifier, text);
}

// A character typed through a key the keyboard map lends it for the press alone (xdotool's way
// with a character the layout lacks): the key goes down as the character and comes up as no key.
inline void characterOnABorrowedKey(QChar c)
{
    QWidget* target = keyboardTarget();
    if (!target) return;
    constexpr quint32 kBorrowedScanCode = 8;
    QKeyEvent press(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, kBorrowedScanCode, 0, 0, QString(c));
    QApplication::sendEvent(target, &press);
    if ((target = keyboardTarget())) {
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, kBorrowedScanCode, 0, 0, QString());
        QApplication::sendEvent(target, &release);
    }
}

// The key a character is typed with on a US keyboard, and whether Shift is held for it.
inline std::pair<int, Qt::KeyboardModifiers> keyForCharacter(QChar c)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    if (c.unicode() < 0x80) {
        const char ascii = char(c.unicode());
        const bool shift = c.isUpper() || shifted.contains(c);
        return {QTest::asciiToKey(ascii), shift ? Qt::ShiftModifier : Qt::NoModifier};
    }
    return {int(c.toUpper().unicode()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier};
}

inline void characterToFocus(QChar c, int gapMs = 0)
{
    const auto [key, modifiers] = keyForCharacter(c);
    keyStrokeToFocus(key, modifiers, QString(c), gapMs);
}

// Gives `target` the focus as Tab (or a click) does, in its shown and active window, then
// types `text` into whichever widget holds the focus, as a keyboard does.
inline void focusAndType(QWidget* target, const QString& text, Qt::FocusReason reason = Qt::TabFocusReason)
{
    activateWindowOf(target);
    target->setFocus(reason);
    for (QChar c : text) characterToFocus(c);
}

inline void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    keyStrokeToFocus(key, modifiers, keyText(key, modifiers));
}
inline void typeToFocus(const QString& text)
{
    for (QChar c : text) characterToFocus(c);
}
// The same at a person's pace: a key every `gap`, the events between them handled.
inline void typeToFocusAtPace(const QString& text, int gapMs = 60)
{
    for (QChar c : text) {
        characterToFocus(c, gapMs);
        QTest::qWait(gapMs);
    }
}

// Makes `cell` current in its grid, opens its editor with F2 and the editor's drop-down list
// with F4, marks the next entry with the Down arrow and answers that entry's text: keys as a
// keyboard sends them, the list left open.
inline QString openCellListAndMarkNext(QAbstractItemView* grid, const QModelIndex& cell)
{
    activateWindowOf(grid);
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(cell);
    keyToFocus(Qt::Key_F2);
    keyToFocus(Qt::Key_F4);
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return {};
    keyToFocus(Qt::Key_Down);
    auto* list = qobject_cast<QAbstractItemView*>(keyboardTarget());
    return list ? list->currentIndex().data().toString() : QString();
}

inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

// Retypes a grid cell through its editor, as a user does, and ends the edit with `key`.
inline void retypeCell(QAbstractItemView* view, const QModelIndex& index, const QString& text,
                       Qt::Key key = Qt::Key_Return)
{
    view->setFocus();
    view->setCurrentIndex(index);
    view->edit(index);
    QWidget* editor = view->indexWidget(index);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();   // the view commits a cell after the key
}

// Clicks a link label on its first characters, as the mouse does; a disabled label ignores it.
inline void clickLink(QLabel* link)
{
    const QRect box = link->contentsRect();
    const QPointF at(box.left() + 4, box.center().y());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, link->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &event);
    }
}

} // namespace tavrin::test
