/*
 * Turns a line edit's text into a typed value and back through the subclass's parse() and
 * display(). The text is the only source: state() and value() read it anew at each call, while
 * shown_ remembers the state last announced.
 */
#include "FieldEdit.h"

#include <QFocusEvent>

namespace tavrin {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::updateState);
}

std::optional<QVariant> FieldEdit::read(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant();
    return parse(t);
}

QString FieldEdit::formatStored(const QVariant& stored) const
{
    if (stored.isNull() || (stored.typeId() == QMetaType::QString && stored.toString().isEmpty())) return {};
    return display(stored);
}

FieldEdit::State FieldEdit::state() const
{
    const auto v = read(text());
    if (!v) return State::Invalid;
    return v->isNull() ? State::Empty : State::Valid;
}

// Invalid text gives null just as empty text does; ask state() to tell them apart.
QVariant FieldEdit::value() const { return read(text()).value_or(QVariant()); }

void FieldEdit::setValue(const QVariant& stored)
{
    setText(formatStored(stored));
    setModified(false);
}

void FieldEdit::normalize()
{
    if (state() != State::Valid) return;
    // setText() clears the modified mark, so it is put back afterwards.
    const bool wasModified = isModified();
    const QString shown = formatStored(value());
    if (shown != text()) setText(shown);
    setModified(wasModified);
}

void FieldEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    normalize();
}

void FieldEdit::updateState()
{
    const State now = state();
    if (now == shown_) return;
    const bool wasInvalid = shown_ == State::Invalid;
    // Set before the signal, so a slot that changes the text compares with the new state.
    shown_ = now;
    if (wasInvalid != (now == State::Invalid)) {
        QPalette p = palette();
        p.setColor(QPalette::Text, now == State::Invalid ? QColor(Qt::red) : QPalette().color(QPalette::Text));
        setPalette(p);
    }
    emit stateChanged(now);
}

} // namespace tavrin
