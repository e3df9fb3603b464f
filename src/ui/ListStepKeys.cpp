/*
 * An application-wide filter, owned by the screen it serves, catches the key press before the
 * focused widget handles it, then commits, steps and restores focus in that order.
 */
#include "ListStepKeys.h"
#include "SaveOnLeave.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

namespace tavrin {

namespace {
class ListStepKeys : public QObject {
public:
    ListStepKeys(QWidget* screen, QListWidget* list) : QObject(screen), screen_(screen), list_(list)
    {
        qApp->installEventFilter(this);
    }
    ~ListStepKeys() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !screen_ || !screen_->isVisible()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::AltModifier) || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)) return false;
        QWidget* focused = QApplication::focusWidget();
        if (watched != focused || !focused || !screen_->isAncestorOf(focused)) return false;
        if (!SaveOnLeave::commitFocused(screen_)) return true;
        // The row is read only after the commit, so a commit that moves it is counted from the new
        // row.
        const int target = list_->currentRow() + (key->key() == Qt::Key_Up ? -1 : 1);
        // Without a current row (-1), Down gives target 0, which is in range; the first test stops
        // that step. At either end the key is still consumed.
        if (list_->currentRow() >= 0 && target >= 0 && target < list_->count()) list_->setCurrentRow(target);
        if (focused->isEnabled()) focused->setFocus();
        return true;
    }

private:
    QPointer<QWidget> screen_;
    QListWidget* list_;
};
} // namespace

void installListStepKeys(QWidget* screen, QListWidget* list) { new ListStepKeys(screen, list); }

} // namespace tavrin
