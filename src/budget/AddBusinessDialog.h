#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class CDBConnection;

// What the two add-business dialogs share: the name box, OK enabled only for a name that is
// not blank, Cancel, and the result handed back to the caller.
class AddBusinessDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* lblCaption;
    QLineEdit* txtCompany;
    QPushButton* okButton;
    QPushButton* cancelButton;

    QString result() const { return result_; }

protected:
    AddBusinessDialog(long categoryId, const QString& category, CDBConnection& cnn, QWidget* parent);
    // Adds the buttons below whatever the subclass placed after the name box.
    void finishLayout();
    // Stores what OK asks for; answers the name to return, or nothing to keep the dialog open.
    virtual std::optional<QString> store(const QString& name) = 0;
    void refuse(const QString& message);

    long categoryId_;
    QString category_;
    CDBConnection& cnn_;
    QVBoxLayout* layout_;

private:
    void okClicked();
    QString result_;
};

// Runs one of the dialogs modally and answers its result.
QString runAddBusinessDialog(AddBusinessDialog& dialog);

} // namespace tavrin
