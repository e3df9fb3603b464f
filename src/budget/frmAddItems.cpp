/*
 * Asks for an expense item to add or delete and then changes the worksheets accordingly. The
 * static Add() and Delete() run the dialog modally and touch the database only after it is
 * accepted, through WorksheetItemWrites on the caller's connection. The dialog itself only
 * collects the name and the checkbox state, which cmdOK_Click() must copy into members before the
 * callers read them.
 */
#include "frmAddItems.h"
#include "WorksheetItemWrites.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

QString frmAddItems::Add(const QString&, long CategoryID, long BusinessAssignmentID, CDBConnection& cnnDB, QWidget* parent)
{
    frmAddItems dialog(Mode::Add, QString(), parent);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return WorksheetItemWrites(cnnDB).add(CategoryID, BusinessAssignmentID, dialog.itemName(), dialog.allWorksheets());
}

bool frmAddItems::Delete(const QString&, long lngCtgryID, long lngVendorID, const QString& strItem, CDBConnection& cnnDB,
                         QWidget* parent)
{
    frmAddItems dialog(Mode::Delete, strItem, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    return WorksheetItemWrites(cnnDB).remove(lngCtgryID, lngVendorID, dialog.itemName(), dialog.allWorksheets());
}

frmAddItems::frmAddItems(Mode mode, const QString& item, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      txtItem(new QLineEdit(this)),
      chkAll(new QCheckBox(QStringLiteral("Add item to all budget and quote worksheets in this category"), this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)), cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      mode_(mode)
{
    setObjectName(QStringLiteral("frmAddItems"));
    txtItem->setObjectName(QStringLiteral("txtItem"));
    txtItem->setMaxLength(75);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Expense Item:"), this));
    layout->addWidget(txtItem);
    layout->addWidget(chkAll);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Ties the window to its size hint, so it still fits once Delete mode sets a different
    // checkbox text below.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (mode_ == Mode::Add) {
        setWindowTitle(QStringLiteral("Add Expense Item"));
        cmdOK->setEnabled(false);
    } else {
        setWindowTitle(QStringLiteral("Delete Expense Item"));
        txtItem->setText(item);
        txtItem->setEnabled(false);
        chkAll->setText(QStringLiteral("Delete expense item from all budget and quote work sheets"));
    }
    // Connected after the Delete text is filled in, and that field is disabled, so this reacts
    // only to typing in Add mode. A name of spaces alone trims to empty and keeps OK off.
    connect(txtItem, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddItems::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddItems::cmdCancel_Click);
}

void frmAddItems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The item field is disabled in Delete mode and cannot take the focus, so the checkbox gets
    // it.
    if (mode_ == Mode::Add) txtItem->setFocus();
    else chkAll->setFocus();
}

void frmAddItems::cmdOK_Click()
{
    itemName_ = txtItem->text().trimmed();
    allWorksheets_ = chkAll->isChecked();
    accept();
}

void frmAddItems::cmdCancel_Click()
{
    // Closing the window by its title bar bypasses this slot, but the name is still empty then,
    // since only cmdOK_Click() fills it.
    itemName_.clear();
    reject();
}

} // namespace tavrin
