/*
 * Runs the Page Setup dialog for an envelope, a label stock or stationery, editing the caller's
 * CDocument in place. Loading fills the controls from PaperStore with loading_ raised; after that,
 * many edits reach the record when their field is left, which an event filter and a map of
 * handlers keep track of. OK finishes the edited fields, checks the page, stores through
 * PaperStore and closes, and a refusal on the way keeps the dialog open. After a Cancel,
 * Setup_Paper puts the caller's record back from a copy taken at the start.
 */
#include "frmPageSetup.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "ListHelpers.h"
#include "PaperNames.h"
#include "PaperUnits.h"
#include "Prompt.h"
#include "ReadingOrder.h"
#include "StartingPaper.h"
#include "frmLabelDimensions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tavrin {

bool frmPageSetup::Setup_Paper(long& PaperID, long PartyID, QString& Description, long PaperType,
                               CDocument* DocSetup, QWidget* parent)
{
    Description.clear();
    // The dialog writes straight into *DocSetup, so this copy is what undoes a visit that is not
    // confirmed.
    const CDocument backup = DocSetup ? *DocSetup : CDocument();
    bool confirmed = false;
    long docId = PaperID;
    {
        // The inner block ends the dialog before the record is restored, because the dialog holds
        // a pointer to it. Without a DocSetup the record belongs to the dialog and dies with it,
        // so the DocID is copied out first.
        frmPageSetup dialog(PaperID, PartyID, PaperType, DocSetup, parent);
        dialog.exec();
        confirmed = dialog.outcome();
        Description = dialog.description();
        docId = dialog.record().DocID();
    }
    // Storing a label stock sets DocID to its LabelID, so a caller that passed 0 for a new stock
    // gets the new id here.
    PaperID = docId;
    if (!confirmed && DocSetup) *DocSetup = backup;
    return confirmed;
}

frmPageSetup::frmPageSetup(long paperId, long partyId, long paperType, CDocument* record, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      paperId_(paperId), partyId_(partyId), paperType_(paperType)
{
    // With no record from the caller the dialog edits one of its own; it carries paperId as DocID
    // so that Setup_Paper can read the id back.
    if (!record) {
        ownRecord_ = std::make_unique<CDocument>();
        ownRecord_->setDocID(paperId);
        record = ownRecord_.get();
    }
    record_ = record;
    buildControls();
    tabInReadingOrder(this);

    connect(optInches, &QRadioButton::toggled, this, [this] { unitChange(); });
    connect(optPortrait, &QRadioButton::toggled, this, [this] { orientationChanged(); });
    connect(optContentAuto, &QRadioButton::toggled, this, [this] { positionOptionChanged(true); });
    connect(optReturnAuto, &QRadioButton::toggled, this, [this] { positionOptionChanged(false); });
    connect(chkMultiple, &QCheckBox::toggled, this, [this] { multipleClicked(); });
    connect(cboPrinters, &QComboBox::activated, this, [this] { printerChoice(); });
    connect(cboEnvelopeSizes, &QComboBox::activated, this, [this] { sizeChoice(); });
    connect(cboPaperBins, &QComboBox::currentIndexChanged, this, [this] { binChanged(); });
    connect(cboTextAngle, &QComboBox::currentIndexChanged, this, [this] {
        // Filling the control must not count as a choice: a stored angle other than 90 shows the
        // first entry, yet the record keeps its own value.
        if (!loading_) record_->setTextAngle(cboTextAngle->currentText().toLong());
    });
    connect(cboManufacturer, &QComboBox::activated, this, [this] { manufacturerClick(); });
    connect(cboPartNumbers, &QComboBox::activated, this, [this] { partNumberClick(); });
    connect(cboPartNumbers, &QComboBox::editTextChanged, this, [this] { updateOkEnabled(); });
    // textChanged also fires when the program sets the text, so loading a stock brings the OK
    // button up to date. The description below uses textEdited, which answers to the user's typing
    // alone.
    connect(txtPartNumber, &QLineEdit::textChanged, this, [this](const QString& text) {
        record_->setPartNumber(text);
        updateOkEnabled();
    });
    connect(txtDescription, &QLineEdit::textEdited, this, [this](const QString& text) { record_->setDescription(text); });
    for (int i = 0; i < 4; ++i)
        connect(sngMargin[i], &QLineEdit::textEdited, this, [this, i] { marginEdited(i); });
    connect(cmdLabelDimensions, &QPushButton::clicked, this, [this] { frmLabelDimensions::Show(this); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPageSetup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPageSetup::cmdCancel_Click);

    onLeave(cboPrinters, [this] { record_->setPrinterName(cboPrinters->currentIndex() >= 0 ? cboPrinters->currentText() : QString()); });
    onLeave(cboEnvelopeSizes, [this] {
        if (cboEnvelopeSizes->currentIndex() >= 0) record_->setPaperSize(cboEnvelopeSizes->currentData().toLongLong());
    });
    onLeave(sngHeight, [this] { paperLengthLeft(sngHeight, &CDocument::setHeight); });
    onLeave(sngWidth, [this] { paperLengthLeft(sngWidth, &CDocument::setWidth); });
    for (int i = 0; i < 4; ++i) onLeave(sngMargin[i], [this, i] { marginLeft(i); });
    for (int i = 0; i < 6; ++i) onLeave(sngLabelDim[i], [this, i] { labelDimLeft(i); });
    for (int i = 0; i < 2; ++i) onLeave(lngLabelDim[i], [this, i] { countLeft(i); });
    onLeave(sngContentTopMargin, [this] { positionLeft(sngContentTopMargin, QStringLiteral("ContentTopMargin")); });
    onLeave(sngContentLeftMargin, [this] { positionLeft(sngContentLeftMargin, QStringLiteral("ContentLeftMargin")); });
    onLeave(sngReturnTopMargin, [this] { positionLeft(sngReturnTopMargin, QStringLiteral("ReturnTopMargin")); });
    onLeave(sngReturnLeftMargin, [this] { positionLeft(sngReturnLeftMargin, QStringLiteral("ReturnLeftMargin")); });
    onLeave(cboManufacturer, [this] { manufacturerLeft(); });
    onLeave(cboPartNumbers, [this] { partNumberLeft(); });
    // Focus events of an editable combo may arrive at the combo or at its inner line edit, so both
    // are watched; eventFilter maps the line edit back to its combo.
    for (QComboBox* combo : {cboManufacturer, cboPartNumbers}) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    installTypeAhead(cboManufacturer, [this](int key, Qt::KeyboardModifiers modifiers) {
        if (isTypeAheadKey(key, modifiers) && selectedIndex(cboManufacturer) >= 0) manufacturerClick();
    });
    installTypeAhead(cboPartNumbers, [this](int key, Qt::KeyboardModifiers modifiers) { partNumberKeyUp(key, modifiers); });

    // Comes last, when the connections and leave handlers are in place, since filling the controls
    // already sets some of them off.
    load();
}

frmPageSetup::~frmPageSetup() = default;

// Pairs a field with the work due when it loses the focus. The filter installed here brings the
// focus events to eventFilter, which looks the handler up by the field.
void frmPageSetup::onLeave(QObject* field, std::function<void()> handler)
{
    leaveHandlers_.insert(field, std::move(handler));
    field->installEventFilter(this);
}

// Entering a field with a handler arms pendingLeave_, and leaving that same field runs the handler
// once. A focus-out from a field that is not armed does nothing.
bool frmPageSetup::eventFilter(QObject* watched, QEvent* event)
{
    QObject* field = watched;
    if (watched == cboManufacturer->lineEdit()) field = cboManufacturer;
    if (watched == cboPartNumbers->lineEdit()) field = cboPartNumbers;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (leaveHandlers_.contains(field)) pendingLeave_ = field;
        for (int i = 0; i < 4; ++i)
            if (field == sngMargin[i]) marginEntered(i);
        break;
    case QEvent::FocusOut:
        // A popup such as a combo's own list takes the focus while the user is still busy with the
        // field, so the field stays armed.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && pendingLeave_ == field) {
            // Cleared before the handler runs: a message box opened by it moves the focus again,
            // and the handler must not be entered a second time.
            pendingLeave_ = nullptr;
            leaveHandlers_.value(field)();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// OK and Cancel first let the field being edited finish, as leaving it would.
void frmPageSetup::finishFieldInFocus()
{
    // Enter can click a dialog's default button with the focus still in the field, so no focus-out
    // has run the handler yet.
    if (QObject* field = pendingLeave_) {
        pendingLeave_ = nullptr;
        leaveHandlers_.value(field)();
    }
}

// OK stores what the fields show: a field whose leaving was never seen (a refusal's box took the
// focus while it moved) is finished now, and refused out loud if it must be.
void frmPageSetup::finishEditedFields()
{
    finishFieldInFocus();
    // The loop ends at the first refusal, so the user is told of one value at a time. Disabled and
    // unedited fields are passed over.
    for (auto it = leaveHandlers_.cbegin(); it != leaveHandlers_.cend() && !refused_; ++it)
        if (auto* field = qobject_cast<QLineEdit*>(it.key()); field && field->isEnabled() && edited(field))
            it.value()();
}

// Notes the text as the program's own, the mark edited() compares with. A plain setText would make
// the field look as if the user had typed in it.
void frmPageSetup::showText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    shown_.insert(field, text);
}

// Sparing untouched fields also spares their precision: 1919.952 twips show as 1.333 in., and
// reading that text back would give 1919.52.
bool frmPageSetup::edited(QLineEdit* field) const { return field->text() != shown_.value(field); }

void frmPageSetup::load()
{
    BusyCursor busy;
    // Counted rather than switched, so a nested raise and release inside the load does not end the
    // quiet early.
    ++loading_;
    // The store keeps a reference to this connection, so the connection is made first and must
    // outlast it.
    cnn_ = std::make_unique<CDBConnection>();
    store_ = std::make_unique<PaperStore>(*cnn_);
    try {
        switch (paperType_) {
        case PaperEnvelope:
            chkMultiple->hide();
            tabSetup->setTabVisible(LabelSetupTab, false);
            tabSetup->setTabVisible(MarginsTab, false);
            loadEnvelope();
            break;
        case PaperLabel:
            chkMultiple->hide();
            tabSetup->setTabVisible(AddressPositionTab, false);
            tabSetup->setTabVisible(MarginsTab, false);
            loadLabelStock();
            break;
        default:
            tabSetup->setTabVisible(AddressPositionTab, false);
            tabSetup->setTabVisible(LabelSetupTab, false);
            // Several to a sheet needs a maker to choose stock from.
            chkMultiple->setEnabled(!store_->manufacturers().isEmpty());
            // Checking the box runs multipleClicked. With no maker on file the record's flag is
            // cleared instead, which also keeps storeOnOk from writing a tent-card stock.
            if (record_->MultiplePerPage() && chkMultiple->isEnabled()) chkMultiple->setChecked(true);
            else record_->setMultiplePerPage(false);
            selectOrientation(record_->Orientation());
            selectUnits(record_->UnitsOfMeasure());
            break;
        }
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmPageSetup.Load: ") + e.text,
                         MsgIcon::Critical);
    }
    // Follows the switch because it selects the printer named in the record, which the load may
    // have just filled.
    fillPrinters();
    --loading_;
    updateOkEnabled();
}

void frmPageSetup::loadEnvelope()
{
    // A missing row is thrown as a DbError, so load() reports it like a failed read.
    if (!store_->loadEnvelope(paperId_, *record_, positions_)) throw DbError::noRow(QStringLiteral("EnvelopeSetup"));
    {
        // Showing the stored choice must not run positionOptionChanged as if the user had picked
        // it. The constructor connects it to the two Auto buttons, so blocking these is enough.
        const QSignalBlocker content(optContentAuto), returns(optReturnAuto);
        selectOrientation(record_->Orientation());
        (positions_.ContentPosition == 0 ? optContentAuto : optContentCustom)->setChecked(true);
        (positions_.ReturnAddressPosition == 0 ? optReturnAuto : optReturnCustom)->setChecked(true);
    }
    selectUnits(record_->UnitsOfMeasure());
    cboTextAngle->setCurrentIndex(record_->TextAngle() == 90 ? 1 : 0);
    // Called by hand, since the blocked signals did not bring the distance fields into line with
    // the options.
    enablePositionFields();
}

void frmPageSetup::loadLabelStock()
{
    labelManufacturer_ = store_->manufacturerOfStock(paperId_);
    const bool existing = labelManufacturer_ != 0;
    fillManufacturers(labelManufacturer_);
    // Read back from the combo because the entry selected may not be the one asked for; 0 stands
    // for no selection.
    labelManufacturer_ = cboManufacturer->currentIndex() >= 0 ? cboManufacturer->currentData().toLongLong() : 0;
    if (existing) {
        // A stock whose maker is known shows it as text. The hidden combo keeps its selection,
        // from which the record's maker name is taken further down.
        txtManufacturer->setText(cboManufacturer->currentText());
        cboManufacturer->hide();
    } else {
        txtManufacturer->hide();
    }
    cboPartNumbers->hide();

    auto row = store_->stock(paperId_);
    // Remembered until OK, where it makes storeOnOk pass 0 and so add a stock instead of updating
    // one.
    newStock_ = !row;
    if (newStock_) row = store_->newStockDefaults();
    PaperStore::copyStock(*row, *record_);
    // Must follow copyStock, so that the desktop's paper wins over the page in the database
    // defaults.
    if (newStock_) StartingPaper::startPage(*record_);
    record_->setPaperBin(row->value(QStringLiteral("PaperBin")).toLongLong());
    // The maker is set after the row is copied, so the record agrees with the combo.
    record_->setManufacturerID(labelManufacturer_);
    record_->setManufacturer(cboManufacturer->currentText());
    selectOrientation(record_->Orientation());
    selectUnits(record_->UnitsOfMeasure());
    txtPartNumber->setText(record_->PartNumber());
    txtDescription->setText(record_->Description());
}

void frmPageSetup::fillPrinters()
{
    const QStringList printers = printing().printers();
    // A record without a printer takes the one the printing service offers, and the search below
    // then looks for that name.
    if (record_->PrinterName().isEmpty()) record_->setPrinterName(printing().printerToOffer({}));
    int position = -1;
    {
        const QSignalBlocker quiet(cboPrinters);
        cboPrinters->clear();
        for (int i = 0; i < printers.size(); ++i) {
            cboPrinters->addItem(printers[i]);
            if (printers[i] == record_->PrinterName()) position = i;
        }
    }
    if (printers.isEmpty()) {
        prompt().message(QStringLiteral("You do not have any printers installed.  Please install a printer before proceeding."),
                         MsgIcon::Warning);
        // No sizes to choose from: nothing to type a size for either.
        cboEnvelopeSizes->setEnabled(false);
        // The early return leaves the height and width disabled as well, and no printer is
        // selected.
        sngHeight->setEnabled(false);
        sngWidth->setEnabled(false);
        return;
    }
    // A printer that is not installed leaves position at -1, which qMax turns into the first
    // entry.
    selectAsUser(cboPrinters, qMax(0, position));
}

// A label stock needs a part number, and stationery needs one when several go on a sheet. An
// envelope has no such condition, so its button stays enabled.
void frmPageSetup::updateOkEnabled()
{
    bool enabled = true;
    if (paperType_ == PaperLabel) enabled = !txtPartNumber->text().trimmed().isEmpty();
    else if (paperType_ == PaperStationery && chkMultiple->isChecked())
        enabled = !cboPartNumbers->currentText().trimmed().isEmpty();
    cmdOK->setEnabled(enabled);
}

// A refused value, or a page that cannot be printed, keeps the dialog open and stores nothing.
void frmPageSetup::cmdOK_Click()
{
    // A refusal left from an earlier OK would end the loop in finishEditedFields before it began.
    refused_ = false;
    finishEditedFields();
    // The leave handlers ran after the click came in, so the button is asked again in case one of
    // them emptied a required part number.
    if (refused_ || !cmdOK->isEnabled()) return;
    // The page is judged after the fields are finished and before anything is stored, so a fault
    // leaves the paper's row as it was.
    if (const QString fault = pageFault(); !fault.isEmpty()) {
        prompt().message(fault, MsgIcon::Warning);
        return;
    }
    if (!storeOnOk()) return;
    // Set after the store has succeeded; Setup_Paper reads it to decide whether the caller's
    // record keeps the changes.
    outcome_ = true;
    accept();
}

// Cancel gives the record back, so a value refused on the way out is not worth a message.
void frmPageSetup::cmdCancel_Click()
{
    cancelling_ = true;
    finishFieldInFocus();
    outcome_ = false;
    reject();
}

// Writes the record by paper type and gives false on a DbError, which keeps the dialog open with
// the entries intact for another OK.
bool frmPageSetup::storeOnOk()
{
    try {
        switch (paperType_) {
        case PaperEnvelope:
            store_->storeEnvelope(paperId_, *record_);
            description_ = envelopeDescription();
            break;
        case PaperLabel: {
            const long id = store_->storeLabelStock(newStock_ ? 0 : paperId_, *record_);
            newStock_ = false;
            paperId_ = id;
            record_->setLabelID(id);
            // DocID carries the id out to Setup_Paper, while LabelID keeps the record tied to its
            // stock.
            record_->setDocID(id);
            description_ = record_->PartNumber();
            break;
        }
        default:
            // One item to a page needs no row here: its settings travel back in the caller's
            // record. Several to a sheet need a tent-card stock, whose id the record takes over.
            if (record_->MultiplePerPage()) record_->setLabelID(store_->storeTentCardStock(*record_));
            break;
        }
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return false;
    }
    return true;
}

// Builds the summary from the texts in the fields, so its numbers match what the user saw,
// rounding included. The height comes before the width, as in "4.125 in.  x 9.5 in.".
QString frmPageSetup::envelopeDescription() const
{
    // Takes the caption already on the dialog and falls back on the one for the shown unit when
    // there is no such label.
    const QString unit = lblUnits.value(0) ? lblUnits.value(0)->text() : PaperUnits::unitCaption(shownUnits());
    QStringList lines;
    lines << QStringLiteral("Envelope Dimensions:")
          << QStringLiteral("   ") + sngHeight->text() + QLatin1Char(' ') + unit + QStringLiteral("  x ") + sngWidth->text()
                 + QLatin1Char(' ') + unit;
    const auto margins = [&](const QLineEdit* top, const QLineEdit* left) {
        lines << QStringLiteral("   Top Margin: ") + top->text() + unit
              << QStringLiteral("   Left Margin: ") + left->text() + unit;
    };
    lines << QStringLiteral("Label Postion:");
    // Code 0 is described in words; another code lists the two distances from their fields, and
    // the return address below follows the same pattern.
    if (positions_.ContentPosition == 0) lines << QStringLiteral("   Auto Position (Centered)");
    else margins(sngContentTopMargin, sngContentLeftMargin);
    lines << QStringLiteral("Return Address Position:");
    if (positions_.ReturnAddressPosition == 0) lines << QStringLiteral("   Auto Position (Top Left)");
    else margins(sngReturnTopMargin, sngReturnLeftMargin);
    lines << (record_->Orientation() == 1 ? QStringLiteral("Orientation: Portrait") : QStringLiteral("Orientation: Landscape"));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace tavrin
