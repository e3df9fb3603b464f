/*
 * Builds and runs the dialog that files a vendor under one expense category. The name is typed or
 * taken from a filtered list of businesses, and picked_ remembers the directory id while the name
 * box agrees with the list. pickFromList answers a double-click and followListSelection the
 * typing; both keep picked_ and the check box in step. store hands name, pick and tick to
 * PartyVendorStore and turns a refusal into a message.
 */
#include "frmAddPartyBusiness.h"
#include "frmAddBusiness.h"
#include "CaseBlindNames.h"
#include "ListHelpers.h"
#include "PartyVendorStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tavrin {

QString frmAddPartyBusiness::Add(long lngCategoryID, const QString& strCategory, CDBConnection& cnnDB, QWidget* parent)
{
    frmAddPartyBusiness dialog(lngCategoryID, strCategory, cnnDB, parent);
    return runAddBusinessDialog(dialog);
}

frmAddPartyBusiness::frmAddPartyBusiness(long categoryId, const QString& category, CDBConnection& cnn, QWidget* parent)
    : AddBusinessDialog(categoryId, category, cnn, parent),
      chkBusinessContact(new QCheckBox(QStringLiteral("Add this business to my Business Contacts"), this)),
      cboShowCategory(new QComboBox(this)), lstBusinesses(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmAddPartyBusiness"));
    setWindowTitle(QStringLiteral("Add a Party vendor for ") + category);
    chkBusinessContact->setObjectName(QStringLiteral("chkBusinessContact"));
    cboShowCategory->setObjectName(QStringLiteral("cboShowCategory"));
    lstBusinesses->setObjectName(QStringLiteral("lstBusinesses"));
    layout_->addWidget(chkBusinessContact);
    layout_->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    layout_->addWidget(cboShowCategory);
    layout_->addWidget(lstBusinesses);
    finishLayout();

    // The -1 kept with "All Businesses" goes to BusinessDirectory::businesses() in place of a
    // category id.
    cboShowCategory->addItem(QStringLiteral("All Businesses"), -1);
    for (const NamedId& c : BusinessDirectory(cnn_).categories()) cboShowCategory->addItem(c.name, qlonglong(c.id));
    connect(cboShowCategory, &QComboBox::activated, this, &frmAddPartyBusiness::showCategory);
    // QComboBox::activated fires for a choice by the user, not for one made in code, so the first
    // fill is called for here.
    showCategory(0);

    connect(lstBusinesses, &QListWidget::itemDoubleClicked, this, &frmAddPartyBusiness::pickFromList);
    // Each key-up runs the shared type-ahead first, then takes the list's selection as the pick.
    installTypeAhead(txtCompany, lstBusinesses, [this](int, Qt::KeyboardModifiers) { followListSelection(); });
}

QString frmAddPartyBusiness::duplicateMessage(const QString& name, const QString& category)
{
    return QStringLiteral("You already have a party vendor named ") + name + QStringLiteral(" ") + QStringLiteral("for the ") + category +
        QStringLiteral(" expense catgory.");
}

void frmAddPartyBusiness::showCategory(int index)
{
    // Matters for the call from the constructor. It starts no second fill, because the slot hangs
    // on activated and not on currentIndexChanged.
    cboShowCategory->setCurrentIndex(index);
    // Deletes the items. picked_ holds its own copy of id and name, so it does not depend on them.
    lstBusinesses->clear();
    for (const NamedId& b : BusinessDirectory(cnn_).businesses(long(cboShowCategory->itemData(index).toLongLong()))) {
        auto* item = new QListWidgetItem(b.name, lstBusinesses);
        item->setData(Qt::UserRole, qlonglong(b.id));
    }
}

void frmAddPartyBusiness::pickFromList()
{
    QListWidgetItem* item = lstBusinesses->currentItem();
    if (!item) return;
    txtCompany->setText(item->text());
    picked_ = NamedId{long(item->data(Qt::UserRole).toLongLong()), item->text()};
    // A picked business is already in the directory, so the tick is set and locked.
    chkBusinessContact->setChecked(true);
    chkBusinessContact->setEnabled(false);
}

void frmAddPartyBusiness::followListSelection()
{
    // The typed text is trimmed before the comparison: with "Acme" selected, "Acme " still counts
    // as the pick. On a mismatch the id is dropped and the tick is cleared and unlocked.
    const QList<QListWidgetItem*> selected = lstBusinesses->selectedItems();
    // The list follows the letters typed; a business is picked only while the box names it
    // ("Ac" cut back from "Acme" is a name of its own).
    if (selected.isEmpty() || !sameName(selected.first()->text(), txtCompany->text().trimmed())) {
        picked_.reset();
        chkBusinessContact->setChecked(false);
        chkBusinessContact->setEnabled(true);
        return;
    }
    picked_ = NamedId{long(selected.first()->data(Qt::UserRole).toLongLong()), selected.first()->text()};
    chkBusinessContact->setChecked(true);
    chkBusinessContact->setEnabled(false);
}

std::optional<QString> frmAddPartyBusiness::store(const QString& name)
{
    // picked_ is empty for a name that was merely typed. Duplicate concerns this expense category,
    // NameTaken the business name itself, hence the text borrowed from frmAddBusiness.
    const auto outcome = PartyVendorStore(cnn_).addPartyVendor(categoryId_, name, picked_, chkBusinessContact->isChecked());
    if (outcome == PartyVendorStore::AddOutcome::Duplicate) {
        refuse(duplicateMessage(name, category_));
        return std::nullopt;
    }
    if (outcome == PartyVendorStore::AddOutcome::NameTaken) {
        refuse(frmAddBusiness::duplicateMessage(name));
        return std::nullopt;
    }
    return name;
}

} // namespace tavrin
