#include "SaveOnLeave.h"
#include "DbError.h"
#include "FieldEdit.h"
#include "Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

namespace tavrin {

namespace {
const char* kSwitchGuard = "tavrinSwitchGuard";
const char* kCloseGuard = "tavrinCloseGuard";
const char* kAbandons = "tavrinAbandons";

bool isUserPress(QEvent::Type t)
{
    // A wheel turn over a combo box changes its selection without giving it the focus.
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::KeyPress ||
           t == QEvent::Wheel;
}
// What a field holds, as its label says ("Street Address:" gives "Street Address").
QString captionOf(QWidget* field)
{
    for (const QLabel* label : field->window()->findChildren<QLabel*>()) {
        if (label->buddy() != field) continue;
        QString caption = label->text().remove(QLatin1Char('&')).trimmed();
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        if (!caption.isEmpty()) return caption;
    }
    return QStringLiteral("entry");
}
} // namespace

SaveOnLeave& SaveOnLeave::instance()
{
    static SaveOnLeave* one = new SaveOnLeave;   // lives as long as the program
    return *one;
}

void SaveOnLeave::add(QWidget* field, Commit commit)
{
    commits_.insert(field, std::move(commit));
    kinds_.insert(field, field->metaObject());
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this, field] {
        commits_.remove(field);
        kinds_.remove(field);
        storedTexts_.remove(field);
        refusedEdits_.remove(field);
    });
}

void SaveOnLeave::addEdit(QLineEdit* field, Commit commit)
{
    storedTexts_.insert(field, field->text());
    add(field, [this, field, commit = std::move(commit)] {
        if (!field->isModified()) return true;
        if (!commit()) return false;
        field->setModified(false);
        storedTexts_.insert(field, field->text());
        return true;
    });
}

bool SaveOnLeave::revertEdit(QWidget* field)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit || !edit->isModified() || !refusedEdits_.contains(field) || !storedTexts_.contains(field)) return false;
    refusedEdits_.remove(field);
    edit->setText(storedTexts_.value(field));
    edit->setModified(false);
    edit->selectAll();
    return true;
}

void SaveOnLeave::addField(FieldEdit* field, std::function<bool(const QVariant&)> store, const QString& invalidMessage)
{
    addEdit(field, [field, store = std::move(store), invalidMessage] {
        if (field->isInvalid()) {
            const QString why = field->whyRefused();
            prompt().message(why.isEmpty() ? invalidMessage : why, MsgIcon::Warning);
            return false;
        }
        return store(field->value());
    });
}

QWidget* SaveOnLeave::registeredFor(QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (commits_.contains(w)) return w;
    return nullptr;
}

bool SaveOnLeave::commit(QWidget* field)
{
    if (field == givenUp_) return true;
    if (committing_) return false;   // a message box of a refusal is showing
    committing_ = true;
    const quint64 failures = DbError::storeFailures();
    bool ok = commits_.value(field)();
    if (!ok && closing_ > 0 && DbError::storeFailures() != failures && closeWithoutSaving(captionOf(field))) {
        givenUp_ = field;
        ok = true;
    }
    committing_ = false;
    if (ok) {
        refusedEdits_.remove(field);
        return true;
    }
    refusedEdits_.insert(field);
    refuse(field);
    return false;
}

SaveOnLeave::Closing::Closing() { ++instance().closing_; }

SaveOnLeave::Closing::~Closing()
{
    SaveOnLeave& self = instance();
    --self.closing_;
    if (!done_) self.givenUp_.clear();
}

bool SaveOnLeave::closeWithoutSaving(const QString& what)
{
    return prompt().question(QStringLiteral("The %1 could not be saved.  Close without saving it?").arg(what), YesNo, No,
                             MsgIcon::Question) == Yes;
}

void SaveOnLeave::refuse(QWidget* field)
{
    if (field->hasFocus()) return;
    // The focus is on its way elsewhere (the click that left the field); take it back once it
    // has arrived, and drop the rest of that click until then. The next press is a new attempt
    // to leave and is judged afresh, even when the field's window has lost the focus meanwhile
    // (another window activated) and the field cannot have it back yet.
    refused_ = field;
    QTimer::singleShot(0, field, [this, field] {
        field->setFocus(Qt::OtherFocusReason);
        if (refused_ == field) refused_.clear();
    });
}

bool SaveOnLeave::commitFocused(QWidget* scope)
{
    SaveOnLeave& self = instance();
    if (self.refused_) return false;
    QWidget* field = self.registeredFor(QApplication::focusWidget());
    if (!field) field = self.lastFocused_;
    if (!field || !self.commits_.contains(field)) return true;
    if (scope && field != scope && !scope->isAncestorOf(field)) return true;
    return self.commit(field);
}

bool SaveOnLeave::holdsRefusedEntry(QWidget* field, QWidget* scope)
{
    SaveOnLeave& self = instance();
    field = self.registeredFor(field);
    if (!field) field = self.lastFocused_;
    if (!field || (scope && field != scope && !scope->isAncestorOf(field))) return false;
    return self.refusedEdits_.contains(field);
}

void SaveOnLeave::guardSwitch(QWidget* control)
{
    control->setProperty(kSwitchGuard, true);
    control->installEventFilter(&instance());
}

void SaveOnLeave::guardClose(QWidget* window)
{
    window->setProperty(kCloseGuard, true);
    window->installEventFilter(&instance());
}

void SaveOnLeave::abandonOn(QWidget* control) { control->setProperty(kAbandons, true); }

bool SaveOnLeave::abandonedBy(const QFocusEvent* event)
{
    const QWidget* next = QApplication::focusWidget();
    return event->reason() == Qt::MouseFocusReason && next && next->property(kAbandons).toBool();
}

void SaveOnLeave::keepFocusOut(QToolBar* toolbar)
{
    toolbar->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* b : toolbar->findChildren<QAbstractButton*>()) b->setFocusPolicy(Qt::NoFocus);
}

bool SaveOnLeave::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    const QEvent::Type type = event->type();

    if (commits_.contains(w)) {
        if (type == QEvent::FocusIn) {
            lastFocused_ = w;
            if (refused_ == w) refused_.clear();
            // What an unchanged line edit shows is what is stored (the screen may have loaded
            // another record since).
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isModified() && storedTexts_.contains(w))
                storedTexts_.insert(w, edit->text());
        } else if (type == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A field that loses the focus as it is destroyed is only its QWidget part by then:
            // nothing is left to read, and the window closing it has stored or given up its edit.
            const bool destroying = w->metaObject() != kinds_.value(w);
            // Popups, menus and other windows (message boxes) do not leave the field, and a
            // click on a control that gives the editing up does not store it (the field stays
            // the last focused one, for a command that follows instead).
            if (!destroying && !abandonedBy(static_cast<QFocusEvent*>(event)) && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason && refused_ != w && !committing_) {
                if (commit(w) && lastFocused_ == w) lastFocused_.clear();   // left for good
            }
        } else if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !committing_) {
            if (revertEdit(w)) return true;
        }
    }
    if (w->property(kSwitchGuard).toBool() && isUserPress(type)) {
        if (!commitFocused()) return true;
    }
    if (w->property(kCloseGuard).toBool() && type == QEvent::Close) {
        if (!commitFocused(w)) {
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace tavrin
