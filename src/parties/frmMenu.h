#pragma once
#include "EditorDialog.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace tavrin {

class CDBConnection;
class MenuEditSession;

// "Edit Menu": a party's meal choices and whether guests must choose one. Every change runs in
// one transaction on the caller's connection; OK keeps it, Cancel undoes it.
class frmMenu : public EditorDialog {
    Q_OBJECT
public:
    frmMenu(const QString& Party, long PartyID, CDBConnection& cnnDB, QWidget* parent = nullptr);
    ~frmMenu() override;

    // Opens the editor modally and returns when it has closed.
    static void EditSelections(const QString& Party, long PartyID, CDBConnection& cnnDB, QWidget* parent = nullptr);

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();

protected:
    void rollBack() override;

private:
    void appendRow(long menuId, const QString& text);
    void itemEdited(int row);
    void editorTextChanged(const QString& text);
    void makeCurrent(int row);
    // Removes the grid's row as Delete does, the item before (at the top, the next) becoming current.
    void removeRow(int row);
    QString editorText() const;

    std::unique_ptr<MenuEditSession> session_;
    QCheckBox* chkSelectionRequired_ = nullptr;
    QToolButton* cmdAdd_ = nullptr;
    QToolButton* cmdDelete_ = nullptr;
    QToolButton* cmdOK_ = nullptr;
    QPointer<QLineEdit> editor_;
};

} // namespace tavrin
