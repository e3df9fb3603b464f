/*
 * Connects the merge list screen to the dialogs that change its surroundings: the view options
 * that decide which parties are listed, and the page setup for label stock and envelope paper.
 * Each handler changes the screen only after its dialog is accepted, and then refreshes it through
 * the loading methods of the same class, so a cancelled dialog leaves the lists and boxes as they
 * were.
 */
#include "frmMergeList.h"

#include "PaperNames.h"
#include "PartyLists.h"
#include "frmPageSetup.h"
#include "frmViewOptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace tavrin {

void frmMergeList::ViewOptions()
{
    if (mode_ != 1 && mode_ != 2) return;
    // Taking the focus away from the field being edited lets Qt finish that edit before the
    // pending values are stored. The list may show another party afterwards.
    modeCombo_->setFocus();
    commitPending();
    if (!frmViewOptions::SetOptions(mode_, this)) return;
    FillPartyCombo(partyCombo_, mode_);
    // The fill selects with the combo's signals held back: the party choice runs here, once.
    if (partyCombo_->count() == 0) {
        showNoParty();
        return;
    }
    // Enabled before chooseParty runs, so whatever it disables for the chosen party stays
    // disabled.
    for (QWidget* w : {static_cast<QWidget*>(partyCombo_), static_cast<QWidget*>(nameCombo_),
                       static_cast<QWidget*>(grid_), formatArea_})
        w->setEnabled(true);
    chooseParty(partyCombo_->currentIndex());
}

QWidget* frmMergeList::makeStockButtons()
{
    detailsButton_ = new QPushButton(QStringLiteral("D&etails..."));
    detailsButton_->setObjectName(QStringLiteral("cmdEditLabels0"));
    newLabelButton_ = new QPushButton(QStringLiteral("&New Label..."));
    newLabelButton_->setObjectName(QStringLiteral("cmdEditLabels1"));
    connect(detailsButton_, &QPushButton::clicked, this, &frmMergeList::showStockDetails);
    connect(newLabelButton_, &QPushButton::clicked, this, &frmMergeList::newLabelStock);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(detailsButton_);
    layout->addWidget(newLabelButton_);
    return row;
}

// The chosen stock in the page-setup dialog; after OK the boxes show what was stored.
void frmMergeList::showStockDetails()
{
    QListWidgetItem* item = stockList_->currentItem();
    if (!item) return;
    // The stock's id travels in the item's user data, so the order of the list does not matter.
    long paperId = long(item->data(Qt::UserRole).toLongLong());
    QString description;
    if (frmPageSetup::Setup_Paper(paperId, partyId_, description, PaperLabel, nullptr, this)) showStock();
}

// A new stock made in the page-setup dialog becomes the setup's stock, its maker chosen.
void frmMergeList::newLabelStock()
{
    long paperId = 0;
    QString description;
    CDocument stock;
    if (!frmPageSetup::Setup_Paper(paperId, partyId_, description, PaperLabel, &stock, this)) return;
    // The maker is chosen first, because the stock list is filled for one maker and the new stock
    // is then picked in it by its id. stockChosenByUser comes last, to treat that pick like one
    // made by hand.
    if (paperId != 0) loadManufacturers(stock.ManufacturerID());
    loadStocks(stock.ManufacturerID(), paperId);
    stockChosenByUser();
}

void frmMergeList::editEnvelopePaper()
{
    if (!setupId_) return;
    // An envelope setup's own id serves as its paper id. The dialog gets a copy, so setupId_ keeps
    // its value.
    long paperId = setupId_;
    QString description;
    if (frmPageSetup::Setup_Paper(paperId, partyId_, description, PaperEnvelope, nullptr, this))
        descriptionBox_->setPlainText(description);
}

} // namespace tavrin
