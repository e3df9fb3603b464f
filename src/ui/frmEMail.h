#pragma once
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tavrin {

// "Create an E-Mail": recipients picked from the family-and-friends and business-contact
// address lists, a subject, and a mailto address handed to the desktop's mail program.
class frmEMail : public QDialog {
    Q_OBJECT
public:
    enum Tab { FamilyAndFriends = 0, BusinessContacts = 1 };

    // Shows the dialog modally on `DefaultTab`, with the business `BusinessID` (-1 = none)
    // preselected on the business tab.
    static void CreateEMail(long DefaultTab, long BusinessID, QWidget* parent = nullptr);

    frmEMail(long DefaultTab, long BusinessID, QWidget* parent = nullptr);

    // The grids' columns, by key, in the order the statements fill them.
    static const QStringList& gridKeys(int tab);
    int columnOf(int tab, const QString& key) const;
    QString cellText(int tab, int row, const QString& key) const;

    QString recipients(int k) const;   // 0 To, 1 Cc, 2 Bcc

    void refill(int tab);
    void search(int tab, const QString& text);
    void cmdEMail_Click(int k);
    void grdEMail_DblClick(int tab);
    void cmdCreate_Click();

    QTabWidget* tabEMail;
    QLineEdit* txtSearch[2];
    QComboBox* cboCategory[2];
    QTableWidget* grdEMail[2];
    QLineEdit* txtSubject;
    QPushButton* cmdEMail[3];
    QPlainTextEdit* txtTo;
    QLineEdit* txtCc;
    QLineEdit* txtBcc;
    QPushButton* cmdButton[2];

private:
    QWidget* makeTab(int tab);
    QWidget* makeRecipients();
    void loadCategories();
    void preselectBusiness();
    void appendRecipient(int k, const QString& address);

    long businessId_;
};

} // namespace tavrin
