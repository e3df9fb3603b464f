#include "CountFields.h"
#include "NumberText.h"
#include "Prompt.h"
#include "SaveOnLeave.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace tavrin {

namespace {
QString captionOf(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// The count a text reads as, if any; only what a spin box's int holds.
std::optional<int> countOf(const QString& text)
{
    const std::optional<long> n = readWholeNumber(text, QLocale());
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*n);
}
} // namespace

QString fieldName(const QWidget* field)
{
    if (!field->accessibleName().isEmpty()) return field->accessibleName();
    for (const QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->buddy() == field) return captionOf(label->text());
        if (const auto* form = qobject_cast<const QFormLayout*>(w->layout()))
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field))))
                return captionOf(label->text());
        for (const QFormLayout* form : w->findChildren<QFormLayout*>())
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field))))
                return captionOf(label->text());
        if (w->isWindow()) break;
    }
    return field->objectName();
}

QString countRefusal(const QString& name, qint64 least, qint64 most)
{
    // The bounds as the desktop groups them, which the field reads back.
    const QLocale locale;
    return QStringLiteral("%1 must be a whole number from %2 to %3, such as 3.").arg(name, locale.toString(least), locale.toString(most));
}

QString countRefusal(const QString& name) { return QStringLiteral("%1 must be a whole number, such as 3.").arg(name); }

CountSpinBox::CountSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State CountSpinBox::validate(QString& text, int&) const
{
    const std::optional<int> n = countOf(text);
    if (n && *n >= minimum() && *n <= maximum()) return QValidator::Acceptable;
    // Anything may be on its way to a count; it is refused, by name, only when it is given.
    return QValidator::Intermediate;
}

int CountSpinBox::valueFromText(const QString& text) const { return countOf(text).value_or(value()); }

QString CountSpinBox::textFromValue(int value) const { return QString::number(value); }

// Text that is no count is never made one by dropping what does not read.
void CountSpinBox::fixup(QString&) const {}

bool CountSpinBox::refuseUnread()
{
    const std::optional<int> n = countOf(lineEdit()->text());
    if (n && *n >= minimum() && *n <= maximum()) return true;
    // The count follows the text as it is typed; refused, the one from before the typing is back,
    // not a part of the text ("3" of "3,5").
    typing_ = false;
    setValue(before_);
    lineEdit()->setText(textFromValue(value()));
    prompt().message(countRefusal(fieldName(this), minimum(), maximum()), MsgIcon::Warning);
    return false;
}

void CountSpinBox::focusInEvent(QFocusEvent* event)
{
    typing_ = false;
    QSpinBox::focusInEvent(event);
}

void CountSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!refuseUnread()) {
            selectAll();
            event->accept();
            return;
        }
        typing_ = false;
    } else if (!typing_) {
        before_ = value();
        typing_ = true;
    }
    QSpinBox::keyPressEvent(event);
}

void CountSpinBox::focusOutEvent(QFocusEvent* event)
{
    // A box or another window takes the focus only for a while: the text stays to be finished.
    // A click on Cancel gives the text up with the dialog.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !SaveOnLeave::abandonedBy(event)) refuseUnread();
    QSpinBox::focusOutEvent(event);
}

} // namespace tavrin
