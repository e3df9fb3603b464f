#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavrin {

class CDBConnection;

// "Add Expense Item" / "Delete Expense Item": an item name added to, or deleted from, one
// worksheet or every worksheet of a category. It writes on the caller's connection, so inside
// the caller's transaction (the worksheet editor's).
class frmAddItems : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Delete };

    // The added name (trimmed), or "" when the user cancelled or worksheet BusinessAssignmentID
    // does not have the item afterwards. The box ticked adds it to every worksheet of the
    // category; Category is the caller's caption text and is not used.
    static QString Add(const QString& Category, long CategoryID, long BusinessAssignmentID, CDBConnection& cnnDB,
                       QWidget* parent = nullptr);
    // True when the user confirmed and the deletes ran; from worksheet lngVendorID, or with the
    // box ticked from every worksheet of category lngCtgryID.
    static bool Delete(const QString& strCtgry, long lngCtgryID, long lngVendorID, const QString& strItem,
                       CDBConnection& cnnDB, QWidget* parent = nullptr);

    frmAddItems(Mode mode, const QString& item, QWidget* parent = nullptr);

    QString itemName() const { return itemName_; }
    bool allWorksheets() const { return allWorksheets_; }
    void cmdOK_Click();
    void cmdCancel_Click();

    QLineEdit* txtItem;
    QCheckBox* chkAll;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Mode mode_;
    QString itemName_;
    bool allWorksheets_ = false;
};

} // namespace tavrin
