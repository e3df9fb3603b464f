#pragma once
#include "HouseholdFixtures.h"
#include "SaveOnLeave.h"
#include "Screen.h"
#include "TestEnvironment.h"
#include "frmGuests.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTimer>
#include <functional>
#include <memory>

namespace tavrin::test {

// The main window's tool states as the screen sets them.
class ToolStates : public ShellServices {
public:
    QMap<QString, bool> enabled;
    void EnableTool(const QString& tool) override { enabled[tool] = true; }
    void DisableTool(const QString& tool) override { enabled[tool] = false; }
    void ChangeChildBand(long) override {}
    void ClickSlider(const QString&) override {}
};

// Runs `drive` on the next modal dialog once it is showing.
inline void whenModal(std::function<void(QWidget*)> drive)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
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

inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

class GuestsScreenTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    }
    void TearDown() override
    {
        screen.reset();
        TavrinTest::TearDown();
    }

    frmGuests& open()
    {
        screen = std::make_unique<frmGuests>();
        screen->setShell(&tools);
        screen->resize(1000, 700);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    template <typename T> T* field(const QString& name) { return screen->findChild<T*>(name); }
    QLineEdit* edit(const QString& name) { return field<QLineEdit>(name); }
    QComboBox* combo(const QString& name) { return field<QComboBox>(name); }
    QListWidget* list() { return field<QListWidget>(QStringLiteral("lstPGuests")); }
    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) texts.append(list()->item(i)->text());
        return texts;
    }
    QString current() { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    void choose(const QString& entry) { list()->setCurrentRow(entries().indexOf(entry)); }

    // Replaces a field's text by typing and leaves it; false when the screen refused.
    bool typeAndLeave(QWidget* w, const QString& text)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
            e->del();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setEditText(QString());
        }
        typeInto(w, text);
        return SaveOnLeave::commitFocused(screen.get());
    }
    bool leave(QWidget* w)
    {
        w->setFocus();
        return SaveOnLeave::commitFocused(screen.get());
    }

    QString guestText(long guestId, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM GuestNames WHERE GuestID = ?").arg(QLatin1String(column)), {qlonglong(guestId)})
            .toString();
    }

    ToolStates tools;
    std::unique_ptr<frmGuests> screen;
};

} // namespace tavrin::test
