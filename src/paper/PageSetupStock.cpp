/*
 * Keeps the label stock side of the page setup dialog and the record in step. Ticking multiple per
 * page brings up the makers, choosing a maker lists its tent-card stocks, and choosing a stock
 * copies its row into the record and the fields. The rows stay in stocks_ and the combos carry
 * database ids as item data, so later handlers find a row by LabelID without a new query. Lists
 * are filled with signals blocked and the wanted entry is then picked through selectAsUser. The
 * handlers for leaving a combo work the other way, from what is typed or shown into the record.
 */
#include "frmPageSetup.h"
#include "CupsPaper.h"
#include "ListHelpers.h"
#include "DbError.h"
#include "PaperNames.h"
#include "PaperUnits.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tavrin {

// An editable combo can keep its current index while the user types other text, so the index
// counts only when the text still equals that item's. With item 2 reading "5305" and "530" typed
// over it, the result is -1, which callers treat as a name not chosen from the list.
int frmPageSetup::selectedIndex(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

void frmPageSetup::multipleClicked()
{
    const bool ticked = chkMultiple->isChecked();
    record_->setMultiplePerPage(ticked);
    if (ticked) {
        // The tab that stays is made visible before the other is hidden, so at least one of the
        // two can be seen at each step.
        tabSetup->setTabVisible(LabelSetupTab, true);
        tabSetup->setTabVisible(MarginsTab, false);
        if (tabSetup->currentIndex() == MarginsTab) tabSetup->setCurrentIndex(LabelSetupTab);
        txtPartNumber->hide();
        fillManufacturers(record_->ManufacturerID());
        if (cboManufacturer->count() > 0) {
            selectAsUser(cboManufacturer, cboManufacturer->currentIndex());
            // The maker is read back from the combo, since fillManufacturers falls to the first
            // one when the record's own id is not listed.
            record_->setManufacturerID(cboManufacturer->currentData().toLongLong());
            record_->setManufacturer(cboManufacturer->currentText());
        }
        txtManufacturer->hide();
    } else {
        tabSetup->setTabVisible(MarginsTab, true);
        tabSetup->setTabVisible(LabelSetupTab, false);
        if (tabSetup->currentIndex() == LabelSetupTab) tabSetup->setCurrentIndex(MarginsTab);
        record_->setManufacturerID(0);
        record_->setLabelID(0);
        // The order top, bottom, left, right must match sngMargin. The fields are written again
        // because a stock loaded meanwhile puts its own top and left margins into the record.
        const float margins[4] = {record_->TopMargin(), record_->BottomMargin(), record_->LeftMargin(),
                                  record_->RightMargin()};
        for (int i = 0; i < 4; ++i) showText(sngMargin[i], PaperUnits::recordText(margins[i], shownUnits()));
    }
    updateOkEnabled();
}

// Selects the maker with the given id, else the first. With ids 3, 5 and 9, asking for 5 gives
// position 1 and asking for 7 gives position 0; an empty table leaves no selection.
void frmPageSetup::fillManufacturers(long selectId)
{
    const QSignalBlocker quiet(cboManufacturer);
    cboManufacturer->clear();
    int position = 0;
    for (const LabelMaker& maker : store_->manufacturers()) {
        cboManufacturer->addItem(maker.name, qlonglong(maker.id));
        if (maker.id == selectId) position = cboManufacturer->count() - 1;
    }
    cboManufacturer->setCurrentIndex(cboManufacturer->count() > 0 ? position : -1);
}

// Text that is not the chosen item is left to manufacturerLeft, which can add it as a new maker.
// Passing false means a maker without stocks does not wipe the stock values held in the record.
void frmPageSetup::manufacturerClick()
{
    if (paperType_ != PaperStationery) return;
    const int index = selectedIndex(cboManufacturer);
    if (index < 0) return;
    record_->setManufacturerID(cboManufacturer->itemData(index).toLongLong());
    fillStockList(false);
}

// Lists the maker's tent-card stocks and loads the record's own, or the first.
void frmPageSetup::fillStockList(bool resetWhenEmpty)
{
    try {
        // When the query throws, the assignment does not happen, so stocks_ and the part number
        // list go on describing the same earlier rows.
        stocks_ = store_->tentCardStocks(record_->ManufacturerID());
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return;
    }
    // Position 0 stands unless the record's stock is found. For rows 12, 15 and 20, a LabelID of
    // 15 gives 1, while a LabelID of 0 picks the first row.
    int position = 0;
    {
        const QSignalBlocker quiet(cboPartNumbers);
        cboPartNumbers->clear();
        for (const QSqlRecord& row : std::as_const(stocks_)) {
            const long id = long(row.value(QStringLiteral("LabelID")).toLongLong());
            cboPartNumbers->addItem(row.value(QStringLiteral("PartNumber")).toString(), qlonglong(id));
            if (id == record_->LabelID()) {
                position = cboPartNumbers->count() - 1;
                PaperStore::copyStockListing(row, *record_);
            }
        }
    }
    if (!stocks_.isEmpty()) {
        selectAsUser(cboPartNumbers, position);
        // The id is taken after the selection, so a record whose stock is not among the rows ends
        // up with the one now chosen.
        record_->setLabelID(cboPartNumbers->currentData().toLongLong());
    } else {
        cboPartNumbers->setEditText(QString());
        if (resetWhenEmpty) {
            record_->setLabelID(0);
            record_->setPartNumber(QString());
            record_->setDescription(QString());
            record_->setNumberAcross(1);
            record_->setNumberDown(1);
            record_->setUnitsOfMeasure(0);
            // One loop can call all six setters because they share a signature; a setter with
            // another parameter type would not fit in this list.
            for (auto set : {&CDocument::setLabelHeight, &CDocument::setLabelWidth, &CDocument::setVPitch,
                             &CDocument::setHPitch, &CDocument::setTopMargin, &CDocument::setLeftMargin})
                (record_->*set)(0);
            txtDescription->clear();
            for (QLineEdit* field : sngLabelDim) showText(field, PaperUnits::text(0, 0));
            for (QLineEdit* field : lngLabelDim) showText(field, QStringLiteral("0"));
        }
    }
    updateOkEnabled();
}

// The row is found by LabelID rather than by list position. If no row has the id, -1 is passed,
// which shows the record's present values without copying a stock.
void frmPageSetup::partNumberClick()
{
    const int index = selectedIndex(cboPartNumbers);
    if (index < 0) return;
    const long id = long(cboPartNumbers->itemData(index).toLongLong());
    for (int row = 0; row < stocks_.size(); ++row)
        if (stocks_[row].value(QStringLiteral("LabelID")).toLongLong() == id) return loadStockRow(row, true);
    loadStockRow(-1, true);
}

// The stock's values into the record and the fields; the full load also chooses its paper.
void frmPageSetup::loadStockRow(int row, bool full)
{
    if (row >= 0) {
        PaperStore::copyStock(stocks_[row], *record_);
        // The units are selected before any length is shown, since the lengths below are formatted
        // with shownUnits().
        selectUnits(record_->UnitsOfMeasure());
        selectOrientation(record_->Orientation());
    }
    txtDescription->setText(record_->Description());
    showStockFields();
    if (!full) return;
    // A custom size that the printer lists under a name is shown by that entry, otherwise by the
    // one found for its code. If neither exists the result is -1, and the combo stays put while
    // the record keeps the stock's size.
    int size = cboEnvelopeSizes->findData(qlonglong(record_->PaperSize()));
    if (record_->PaperSize() == cups::CustomPaperCode) size = listedSizeOfCustomSize().value_or(size);
    if (size >= 0) selectAsUser(cboEnvelopeSizes, size);
    // These come after the size selection because sizeChoice can rewrite both lengths. A listed
    // size of 12240 by 15840 twips with Orientation 2 gives Height 12240 and Width 15840.
    showText(sngHeight, PaperUnits::recordText(record_->Height(), shownUnits()));
    showText(sngWidth, PaperUnits::recordText(record_->Width(), shownUnits()));
}

// Settles the maker text when the user leaves the combo: a listed maker gives its id, blank text
// goes back to the record's maker, and any other text is looked up or added in the database.
void frmPageSetup::manufacturerLeft()
{
    if (paperType_ == PaperEnvelope) return;
    const QString typed = cboManufacturer->currentText();
    const int index = selectedIndex(cboManufacturer);
    long id = 0;
    if (index >= 0) {
        id = long(cboManufacturer->itemData(index).toLongLong());
    } else if (typed.trimmed().isEmpty()) {
        // A blank maker is no maker: the list shows the record's maker again.
        const int current = cboManufacturer->findData(qlonglong(record_->ManufacturerID()));
        const QSignalBlocker quiet(cboManufacturer);
        cboManufacturer->setCurrentIndex(current);
        if (current >= 0) cboManufacturer->setEditText(cboManufacturer->itemText(current));
        return;
    } else {
        try {
            // If the database refuses, the method returns before the record or the list is
            // touched, and the typed text stays.
            id = store_->findOrAddManufacturer(typed);
        } catch (const DbError& e) {
            prompt().message(e.text, MsgIcon::None);
            return;
        }
        const QSignalBlocker quiet(cboManufacturer);
        // The typed name may belong to a maker already listed on another row, so the id is looked
        // up first to avoid a second entry for it.
        int item = cboManufacturer->findData(qlonglong(id));
        if (item < 0) {
            cboManufacturer->addItem(typed.trimmed(), qlonglong(id));
            item = cboManufacturer->count() - 1;
        }
        cboManufacturer->setCurrentIndex(item);
        cboManufacturer->setEditText(cboManufacturer->itemText(item));
    }
    record_->setManufacturerID(id);
    record_->setManufacturer(typed.trimmed());
    // Here a maker without stocks does reset the record's stock values, where manufacturerClick
    // leaves them.
    if (paperType_ == PaperStationery) fillStockList(true);
}

// Three cases: text naming no stock blanks the fields, a type-ahead key loads the stock in full,
// and other keys pass false. In that last case the record still receives the stock's paper values,
// but the size list and the height and width fields are not updated.
void frmPageSetup::partNumberKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    const int index = selectedIndex(cboPartNumbers);
    if (index < 0) {
        showEmptyStock();
    } else if (isTypeAheadKey(key, modifiers)) {
        partNumberClick();
    } else {
        const long id = long(cboPartNumbers->itemData(index).toLongLong());
        for (int row = 0; row < stocks_.size(); ++row)
            if (stocks_[row].value(QStringLiteral("LabelID")).toLongLong() == id) loadStockRow(row, false);
    }
}

// A part number that names no stock: the fields show nothing of the old one; leaving the
// combo then takes what they show.
void frmPageSetup::showEmptyStock()
{
    // Just the widgets are cleared here; the record holds the old stock until partNumberLeft
    // copies the fields into it.
    txtDescription->clear();
    for (QLineEdit* field : sngLabelDim) {
        field->setText(PaperUnits::text(0, 0));
        shown_.remove(field);
    }
    for (QLineEdit* field : lngLabelDim) {
        field->setText(QStringLiteral("0"));
        shown_.remove(field);
    }
}

void frmPageSetup::partNumberLeft()
{
    if (paperType_ != PaperStationery) return;
    record_->setPartNumber(cboPartNumbers->currentText());
    record_->setDescription(txtDescription->text());
    // printerChoice leaves the combo at -1 when a printer has gone, and that is stored as an empty
    // name.
    record_->setPrinterName(cboPrinters->currentIndex() >= 0 ? cboPrinters->currentText() : QString());
    if (cboEnvelopeSizes->currentIndex() >= 0) record_->setPaperSize(cboEnvelopeSizes->currentData().toLongLong());
    record_->setUnitsOfMeasure(shownUnits());
    record_->setOrientation(optPortrait->isChecked() ? 1 : 2);
    // The group is copied as shown; OK refuses a stock whose sizes are 0.
    paperLengthLeft(sngHeight, &CDocument::setHeight, false);
    paperLengthLeft(sngWidth, &CDocument::setWidth, false);
    const int index = selectedIndex(cboPartNumbers);
    // A part number that matches no stock gets -1, which PaperStore::storeTentCardStock turns into
    // a new row instead of an update.
    record_->setLabelID(index >= 0 ? long(cboPartNumbers->itemData(index).toLongLong()) : -1);
    for (int i = 0; i < 6; ++i) labelDimLeft(i, false);
    countLeft(0, false);
    countLeft(1, false);
}

} // namespace tavrin
