#pragma once
#include <QLineEdit>
#include <QVariant>
#include <optional>

namespace tavrin {

// A line edit holding one typed value that may be empty. Empty text is NULL; text that does
// not read as the field's type is "invalid" and shown in red until it is corrected.
// value() and setValue() speak the database's form (ISO dates and times, numbers).
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class State { Empty, Valid, Invalid };

    State state() const;
    bool isEmpty() const { return state() == State::Empty; }
    bool isInvalid() const { return state() == State::Invalid; }

    // The stored form; a null QVariant when the field is empty or its text is invalid.
    QVariant value() const;
    // Shows a stored value (null shows empty) and clears the modified mark.
    void setValue(const QVariant& stored);
    // Rewrites valid text in the field's display form ("1/2/2026" becomes "01/02/2026").
    void normalize();

    // The stored form of a text, for tests and grids; nullopt when the text is invalid,
    // a null QVariant when it is empty.
    std::optional<QVariant> read(const QString& text) const;
    // Why the text shown is refused, where the field can say better than its screen's message
    // (a count's range, a unit price's four decimals); empty otherwise.
    virtual QString whyRefused() const { return {}; }
    QString formatStored(const QVariant& stored) const;

signals:
    void stateChanged(tavrin::FieldEdit::State state);

protected:
    explicit FieldEdit(QWidget* parent);
    // Text already trimmed and not empty; nullopt = not a value of this type.
    virtual std::optional<QVariant> parse(const QString& text) const = 0;
    // A non-null stored value as the user sees it.
    virtual QString display(const QVariant& stored) const = 0;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateState();
    State shown_ = State::Empty;
};

} // namespace tavrin
