#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tavrin {

// "Add a Template": asks the name of a new stationery template.
class frmAddTemplate : public QDialog {
    Q_OBJECT
public:
    explicit frmAddTemplate(QWidget* parent = nullptr);

    // The name typed, without leading and trailing blanks; "" when cancelled or closed.
    static QString Add(QWidget* parent = nullptr);
    QString name() const { return name_; }

private:
    QLineEdit* templateNameEdit_;
    QPushButton* okButton_;
    QString name_;
};

} // namespace tavrin
