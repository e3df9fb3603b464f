/*
 * Shows and edits the card tracker for the chosen occasion and category. Choosing either one leads
 * to LoadCardTracker, which loads the tracker data, queries the grid, restores the sort order and
 * the send-to boxes, and refreshes the totals. Changes go to the database first, and the grid is
 * then read again wherever rules or a failed batch may have left it out of date. The current
 * occasion id is the shared state: 0 means none is chosen, and loading, the send-to rules and
 * their clicks then do nothing.
 */
#include "frmCardManager.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CardScreenParts.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "GridLook.h"
#include "ListHelpers.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "ReportDocuments.h"
#include "frmPreview.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace tavrin {

namespace {
// Kept as item data so that the closing "All" entry is recognised by its tag and not by its text;
// a household category that happens to be called "All" still filters as a category.
constexpr int kCategoryItem = 0;
constexpr int kAllItem = 1;
} // namespace

// The tracker and the store both work on cnn_, which the header declares ahead of them so that it
// is built first and destroyed last. The layout must exist before the connection below, because
// buildLayout creates model_.
frmCardManager::frmCardManager(QWidget* parent)
    : Screen(QStringLiteral("frmCardManager"), parent), tracker_(cnn_), occasions_(cnn_)
{
    buildLayout();
    connect(model_, &RecordGridModel::cellWritten, this, [this] {
        if (!bulkWriting_) ShowTotals();
    });
}

frmCardManager::~frmCardManager() = default;

// Leaving the tracker turns the main window to holiday cards.
void frmCardManager::handOver(bool) { AppContext::current().setEventTypeEnum(1); }

void frmCardManager::firstShown()
{
    loadScreen();
}

void frmCardManager::loadScreen()
{
    // Choosing the first occasion waits for the categories; "All" then loads the tracker.
    blnFormLoading_ = true;
    LoadOccasions();
    blnFormLoading_ = false;
    fillCategories();
}

void frmCardManager::fillCategories()
{
    QStringList categories;
    try {
        // If this fails the list stays empty, yet "All" is still added below and the tracker can
        // load for everyone.
        categories = tracker_.categories();
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("Form_Load"), e);
    }
    {
        const QSignalBlocker quiet(cboCategory_);
        cboCategory_->clear();
        for (const QString& category : categories) cboCategory_->addItem(category, kCategoryItem);
        cboCategory_->addItem(QStringLiteral("All"), kAllItem);
    }
    // "All" is added last, so with three categories it has index 3, which is count() - 1.
    selectAsUser(cboCategory_, cboCategory_->count() - 1);
}

void frmCardManager::LoadOccasions()
{
    // A negative result means there is no row to select, and the controls are switched off.
    const int remembered = fillOccasionList(lstOccasions_, occasions_);
    if (remembered < 0) {
        setControlsEnabled(false);
    } else {
        setControlsEnabled(true);
        {
            // Selecting silently and then calling occasionChosen directly gives exactly one load,
            // even when the row was already current and would send no signal.
            const QSignalBlocker quiet(lstOccasions_);
            lstOccasions_->setCurrentRow(remembered);
        }
        occasionChosen(lstOccasions_->item(remembered));
    }
    // Stays available with an empty list, since hiding past occasions can be what emptied it and
    // this is the way to change that.
    lblViewOptions_->setEnabled(true);
}

// Direct children are enough, because Qt disables whatever lies inside a disabled widget; the
// totals labels follow their frame.
void frmCardManager::setControlsEnabled(bool on)
{
    for (QWidget* w : szrBackground_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
}

void frmCardManager::occasionChosen(QListWidgetItem* item)
{
    // The list reports a null item when it loses its current one, for example on being cleared.
    if (!item) return;
    lngPartyID_ = long(item->data(Qt::UserRole).toLongLong());
    AppContext::current().setCurrentHolidayCardID(lngPartyID_);
    if (!blnFormLoading_) LoadCardTracker();
}

CategoryFilter frmCardManager::currentFilter() const
{
    // No selection counts as "All", so the filter is defined even before the categories are
    // filled.
    if (cboCategory_->currentIndex() < 0 || cboCategory_->currentData().toInt() == kAllItem) return CategoryFilter::everyone();
    return CategoryFilter::of(cboCategory_->currentText());
}

void frmCardManager::LoadCardTracker()
{
    if (!lngPartyID_) return;
    const BusyCursor busy;
    // Taken once, so that the loaded data, the query text and its bound values all describe the
    // same category.
    const CategoryFilter filter = currentFilter();
    try {
        tracker_.load(lngPartyID_, filter);
        model_->setQuery(CardTracker::gridSql(filter), CardTracker::gridValues(lngPartyID_, filter));
        // Every column in sight: a long family name gives up room before a date or a check box.
        GridLook::fitToWidth(*grdCardTracker_);
        keepSortOrder();
        // Shown as stored: the rules run on the user's clicks only.
        const SendTo boxes = tracker_.sendTo(lngPartyID_);
        chkSend_[0]->setChecked(boxes.all);
        chkSend_[1]->setChecked(boxes.same);
        chkSend_[2]->setChecked(boxes.received);
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("LoadCardTracker"), e);
    }
    ShowTotals();
}

void frmCardManager::keepSortOrder()
{
    // Fresh rows come in family-name order; the heading the user sorted by still holds.
    const QHeaderView* header = grdCardTracker_->horizontalHeader();
    // Section -1 means no heading has been clicked, and the query's order stands. The proxy does
    // not sort by itself, so every reload has to call this.
    if (header->sortIndicatorSection() >= 0) sorted_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

SendTo frmCardManager::shownBoxes() const
{
    return {chkSend_[0]->isChecked(), chkSend_[1]->isChecked(), chkSend_[2]->isChecked()};
}

void frmCardManager::sendClicked(int index)
{
    if (!lngPartyID_) return;
    const BusyCursor busy;
    if (index == 0) {
        // Sending to everyone makes the other two rules pointless, so they are cleared and locked.
        // With boxes 0 and 1 ticked, shownBoxes then gives true, false, false. Unticking box 0
        // unlocks the others but does not bring their ticks back. setChecked does not emit
        // clicked, so the rules run once.
        const bool everyone = chkSend_[0]->isChecked();
        for (int i : {1, 2}) {
            chkSend_[i]->setEnabled(!everyone);
            if (everyone) chkSend_[i]->setChecked(false);
        }
    }
    ProcessSendTo();
}

void frmCardManager::ProcessSendTo()
{
    if (!lngPartyID_) return;
    try {
        tracker_.applySendTo(lngPartyID_, currentFilter(), shownBoxes());
        model_->refresh();
        keepSortOrder();
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("ProcessSendTo"), e);
    }
    ShowTotals();
}

// Writes one date to the selected households in a single transaction: either all marked rows get
// it or none does. Rows not marked to send are passed over without counting as a failure.
void frmCardManager::SetDateMailed()
{
    const QModelIndexList selected = grdCardTracker_->selectionModel()->selectedRows();
    if (model_->recordCount() == 0 || selected.isEmpty()) return;
    if (dtmDateMailed_->isInvalid()) {
        prompt().message(invalidDateMessage(), MsgIcon::Warning);
        dtmDateMailed_->setFocus();
        return;
    }
    const QVariant date = dtmDateMailed_->value();   // empty clears the mailing dates
    bool stored = false;
    // Keeps the cellWritten handler from recounting the totals after each row; ShowTotals runs
    // once at the end.
    bulkWriting_ = true;
    try {
        Transaction tx(cnn_);
        bool failed = false;
        for (const QModelIndex& index : selected) {
            // The selection holds rows in sorted order, while the model counts them in query
            // order: the top line of the grid may be model row 7.
            const int row = sorted_->mapToSource(index).row();
            if (model_->value(row, QStringLiteral("SendACard")).toInt() == 0) continue;
            if (!model_->setValue(row, QStringLiteral("DateMailed"), date)) {
                failed = true;
                break;
            }
        }
        if (!failed) {
            tx.commit();
            stored = true;
        }
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("cmdButton_Click"), e);
    }
    // Reached after success and after a caught error alike, so later single edits update the
    // totals again.
    bulkWriting_ = false;
    if (!stored) {
        // What the grid shows must be what was kept.
        try {
            model_->refresh();
            keepSortOrder();
        } catch (const DbError& e) {
            reportUnexpected(QStringLiteral("cmdButton_Click"), e);
        }
    }
    ShowTotals();
}

void frmCardManager::ShowTotals()
{
    CardTotals totals;
    try {
        totals = tracker_.totals(lngPartyID_);
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("ShowTotals"), e);
        // The figures shown before are left standing.
        return;
    }
    // The order must match the captions in buildLayout. The first figure counts the rows in the
    // grid and so follows the category; the others are asked for by occasion alone.
    const long values[5] = {long(model_->recordCount()), totals.totalCards, totals.cardsSent, totals.cardsToSend(),
                            totals.cardsReceived};
    for (int i = 0; i < 5; ++i) lblValue_[i]->setText(QString::number(values[i]));
}

void frmCardManager::PrintData()
{
    std::unique_ptr<reports::IReportDocument> document = GetReportDocument(QStringLiteral("Card Manager"));
    if (!document) return;
    const AppContext& ctx = AppContext::current();
    QListWidgetItem* occasion = lstOccasions_->currentItem();
    try {
        document->setMember(QStringLiteral("PartyID"), qlonglong(lngPartyID_));
        document->setMember(QStringLiteral("TimeFormat"), ctx.TimeFormat());
        document->setMember(QStringLiteral("DateFormat"), ctx.DateFormat());
        document->setMember(QStringLiteral("ConnectionString"), cnn_.filePath());
        // Uses the same filter as the grid, so the report covers the category on screen.
        document->setMember(QStringLiteral("SQLWhere"), CardTracker::printFilter(lngPartyID_, currentFilter()));
        document->setMember(QStringLiteral("Criteria"), occasion ? occasion->text() : QString());
        document->setMember(QStringLiteral("ReportName"), QStringLiteral("Card Manager Report"));
        frmPreview preview(this);
        // The preview gets a plain pointer. The document is declared before it and exec waits for
        // the window to close, so the document outlives its use.
        preview.RunReport(document.get(), 0);
        preview.exec();
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in PrintData: ") + QString::fromUtf8(e.what()),
                         MsgIcon::Critical);
    }
}

void frmCardManager::ViewOptions()
{
    // Reloading the list also reloads the tracker through occasionChosen, since the form is no
    // longer loading.
    if (frmViewOptions::SetOptions(1, this)) LoadOccasions();
}

} // namespace tavrin
