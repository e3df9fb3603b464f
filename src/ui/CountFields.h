#pragma once
#include <QSpinBox>
#include <QString>

namespace tavrin {

// The name a field goes by on its screen: its accessible name where it has one, else the
// caption of the label that names it ("&Copies:" gives "Copies").
QString fieldName(const QWidget* field);

// The refusal of text that is no count, naming the field: "Copies must be a whole number from
// 1 to 999, such as 3.", the bounds grouped as the desktop groups them (without a range: "… must
// be a whole number, such as 3.").
QString countRefusal(const QString& name, qint64 least, qint64 most);
QString countRefusal(const QString& name);

// A spin box that reads a count as every count field does (readWholeNumber): "3", "3,0", "3.0",
// " 3 " and "03" are 3, "1,200" is 1200 where the desktop groups with ","; "3,5", "1.000" under
// English and "3e0" are no count. Text that is none is refused by
// the field's name when Enter is pressed or the box is left, and the count shown before comes
// back; a separator is never read as nothing.
class CountSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CountSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void fixup(QString& text) const override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // False when the text is no count in range: the user is told and the count shown before is back.
    bool refuseUnread();
    int before_ = 0;        // the count when the typing began
    bool typing_ = false;   // keys have been typed since the box took the focus or its count
};

} // namespace tavrin
