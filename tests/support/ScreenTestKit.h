#pragma once
#include "Screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <functional>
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

// Runs `drive` on the next modal dialog once it is showing (inside its exec()); a benchmark
// polls without delay, so the wait does not count in its figures.
inline void whenModal(std::function<void(QWidget*)> drive, int pollMilliseconds = 10)
{
    auto* timer = new QTimer;
    timer->setInterval(pollMilliseconds);
    QObject::connect(timer, &QTimer::timeout, [timer, drive = std::move(drive)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            drive(modal);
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

// Gives `target` the focus as Tab (or a click) does, in its shown and active window, then
// types `text` into whichever widget holds the focus, as a keyboard does.
inline void focusAndType(QWidget* target, const QString& text, Qt::FocusReason reason = Qt::TabFocusReason)
{
    activateWindowOf(target);
    target->setFocus(reason);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Keys as a keyboard sends them: each to whichever widget holds the focus at that moment (the
// first key typed into a grid opens the cell's editor, which takes the rest).
inline void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
inline void typeToFocus(const QString& text)
{
    for (QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}
// The same at a person's pace: a key every `gap`, the events between them handled.
inline void typeToFocusAtPace(const QString& text, int gapMs = 60)
{
    for (QChar c : text) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::qWait(gapMs);
    }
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
