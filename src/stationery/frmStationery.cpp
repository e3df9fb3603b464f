/*
 * Lets the user pick a category, then a party, then an item, and shows that item's document beside
 * its mail merge names. Control runs down a chain: categoryChanged fills the parties, partyChanged
 * sets the selection id, FillStationeryList loads the items and itemChanged shows one. Each step
 * fills its widget with signals blocked and then calls the next step itself, so every level is
 * loaded once. The document, the current type id and the item list are shared by the later steps,
 * and printing goes either to the print preview or to a report.
 */
#include "frmStationery.h"
#include "NameViews.h"

#include "AppContext.h"
#include "CardFace.h"
#include "GridDelegates.h"
#include "MergeFields.h"
#include "PagedView.h"
#include "Prompt.h"
#include "RichDocument.h"
#include "ReportDocuments.h"
#include "RtfReader.h"
#include "StationeryMailMerge.h"
#include "StationeryPrintRequest.h"
#include "StationeryRecipients.h"
#include "frmPreview.h"
#include "frmAddPaperName.h"
#include "frmPrintPreview.h"
#include "frmStationeryDesign.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QSqlRecord>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// Add passes this to the name dialog as its paper type.
constexpr long kStationeryPaper = 8;
constexpr int kPreviewZoom = 50;
}

frmStationery::frmStationery(QWidget* parent)
    : Screen(QStringLiteral("frmStationery"), parent), document_(RichDocument::create())
{
    // The three hooks are set before anything can call them, and each can be replaced from
    // outside. The defaults open real windows with this screen as owner.
    addNameDialog = [this](long id, long paperType, long category, const QString& subType) {
        return frmAddPaperName::Add(id, paperType, category, subType, this);
    };
    editStationery = [this](long id, long typeId, long mode, const QString& party, long partyId) {
        frmStationeryDesign::EditStationery(id, typeId, mode, party, partyId, this);
    };
    showReport = [this](reports::IReportDocument& sheet, long paperId) {
        frmPreview window(this);
        window.RunReport(&sheet, paperId);
        window.exec();
    };
    auto* header = new QLabel(QStringLiteral("Stationery"), this);
    cboEventTypes_ = new QComboBox(this);
    cboEventTypes_->addItems(StationeryCatalogue::categoryTexts());
    lblParties_ = new QLabel(QStringLiteral("Party Name:"), this);
    cboParties_ = new NameCombo(this);
    lstStationery_ = new NameList(this);
    editButton_ = new QPushButton(QStringLiteral("Edit"), this);
    selectTemplateButton_ = new QPushButton(QStringLiteral("Select Template"), this);
    tabPreview_ = new QTabWidget(this);
    preview_ = new PagedView(tabPreview_);
    preview_->setDocument(document_.get());
    preview_->setTabChangesFocus(true);
    tabPreview_->addTab(preview_, QStringLiteral("Preview"));
    // Shares this screen's connection. The order of the tabs matters: the code below counts on
    // Preview being index 0 and Mail Merge index 1.
    mailMerge_ = new StationeryMailMerge(cnn_, tabPreview_);
    tabPreview_->addTab(mailMerge_, QStringLiteral("Mail Merge"));

    auto* leftPane = new QWidget(this);
    auto* left = new QVBoxLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(header);
    left->addWidget(cboEventTypes_);
    left->addWidget(lblParties_);
    left->addWidget(cboParties_);
    left->addWidget(lstStationery_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(editButton_);
    buttons->addWidget(selectTemplateButton_);
    left->addLayout(buttons);
    // The party names get the width they ask for as far as the preview's least width allows.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(namesBeside(leftPane, tabPreview_, this));

    // Each slot runs through guarded, so a DbError is reported there and doesn't escape into Qt's
    // event loop, which can't carry exceptions.
    connect(editButton_, &QPushButton::clicked, this, [this] { guarded([this] { openDesigner(0); }); });
    connect(selectTemplateButton_, &QPushButton::clicked, this, [this] { guarded([this] { openDesigner(1); }); });
    connect(cboEventTypes_, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { categoryChanged(); }); });
    connect(cboParties_, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { partyChanged(); }); });
    connect(lstStationery_, &QListWidget::currentRowChanged, this, [this] { guarded([this] { itemChanged(); }); });
    connect(tabPreview_, &QTabWidget::currentChanged, this, [this](int index) { guarded([=, this] { tabChanged(index); }); });
    // The categories were added before the signals were connected, so no slot has run yet; this
    // call does the first fill.
    guarded([this] { categoryChanged(); });
}

// Catches DbError only; other exceptions pass through. Steps done before the throw aren't undone.
void frmStationery::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        StationeryMailMerge::reportFailure(e);
    }
}

frmStationery::~frmStationery() = default;

void frmStationery::categoryChanged()
{
    const QString text = cboEventTypes_->currentText();
    category_ = StationeryCatalogue::categoryOf(text);
    const auto entries = StationeryCatalogue::entries(cnn_, category_);
    {
        // Clearing the combo and adding its first entry both change the current index, which would
        // run partyChanged on a half-filled list.
        const QSignalBlocker block(cboParties_);
        cboParties_->clear();
        for (const auto& e : entries)
            cboParties_->addItem(e.text, qlonglong(e.id));
    }
    // For FormsAndLetters the combo is hidden but still filled, and partyChanged still reads the
    // selection id from it.
    const bool hidden = category_ == StationeryCategory::FormsAndLetters;
    lblParties_->setVisible(!hidden);
    cboParties_->setVisible(!hidden);
    if (!hidden)
        lblParties_->setText(StationeryCatalogue::entryCaption(category_, text));
    // With no entry there is nothing an item could belong to, so Add is switched off along with
    // Delete and Print. The shell can be null, hence the test before its tools are touched.
    if (entries.isEmpty()) {
        cboParties_->setEnabled(false);
        lstStationery_->clear();
        items_.clear();
        document_->clear();
        setItemControlsEnabled(false);
        setMailMergeOffered(false);
        if (shell()) {
            for (const char* tool : {"btnAdd", "btnDelete", "btnPrint"})
                shell()->DisableTool(QString::fromLatin1(tool));
        }
        return;
    }
    cboParties_->setEnabled(true);
    const int start = StationeryCatalogue::startEntry(entries, category_, AppContext::current().EventID());
    {
        // Filling the combo has already made entry 0 current, so a start of 0 would raise no
        // signal while a start of 2 would. Blocking the signal and calling partyChanged directly
        // gives exactly one run in both cases.
        const QSignalBlocker block(cboParties_);
        cboParties_->setCurrentIndex(start);
    }
    partyChanged();
}

// The id travels as the entry's item data. With no current entry the selection id becomes 0, the
// party stored in AppContext is left alone and the list is still refilled.
void frmStationery::partyChanged()
{
    const int index = cboParties_->currentIndex();
    selectionId_ = index < 0 ? 0 : long(cboParties_->itemData(index).toLongLong());
    if (index >= 0)
        AppContext::current().setCurrentParty(cboParties_->itemText(index));
    FillStationeryList();
}

// Reloads the items from the database and shows the first one. The selected row and the front tab
// are lost on the way, so a caller that wants to keep them must save and restore them.
void frmStationery::FillStationeryList()
{
    items_ = StationeryCatalogue::items(cnn_, category_, selectionId_);
    // Forgets whose names the Mail Merge tab holds, so tabChanged loads them again even for the
    // same item.
    namesItemId_ = 0;
    {
        const QSignalBlocker block(lstStationery_);
        lstStationery_->clear();
        for (const auto& item : items_)
            lstStationery_->addItem(item.name);
    }
    // Unlike a category without entries, an empty list leaves Add enabled: there is an entry for a
    // first item to go under.
    if (items_.isEmpty()) {
        document_->clear();
        setItemControlsEnabled(false);
        setMailMergeOffered(false);
        if (shell()) {
            shell()->EnableTool(QStringLiteral("btnAdd"));
            shell()->DisableTool(QStringLiteral("btnDelete"));
            shell()->DisableTool(QStringLiteral("btnPrint"));
        }
        return;
    }
    setItemControlsEnabled(true);
    {
        // Blocked so that the row change doesn't show the item once and the direct call below a
        // second time.
        const QSignalBlocker block(lstStationery_);
        lstStationery_->setCurrentRow(0);
    }
    itemChanged();
    if (shell()) {
        for (const char* tool : {"btnAdd", "btnPrint", "btnDelete"})
            shell()->EnableTool(QString::fromLatin1(tool));
    }
}

// Switches the template button off but never on, because that also depends on whether the item's
// type has templates; showCurrentItem decides it.
void frmStationery::setItemControlsEnabled(bool on)
{
    lstStationery_->setEnabled(on);
    editButton_->setEnabled(on);
    tabPreview_->setEnabled(on);
    if (!on)
        selectTemplateButton_->setEnabled(false);
}

// The list rows and items_ are filled in the same order, so a row indexes both. Returns 0 when no
// row is current, and callers take 0 as "no item".
long frmStationery::currentItemId() const
{
    const int row = lstStationery_->currentRow();
    return row >= 0 && row < items_.size() ? items_[row].stationeryId : 0;
}

// Choosing another item always brings the Preview tab to the front. openDesigner calls
// showCurrentItem instead, so that the tab in front can stay.
void frmStationery::itemChanged()
{
    if (currentItemId() == 0)
        return;
    showCurrentItem();
    tabPreview_->setCurrentIndex(0);
}

// showItem has to come first: it sets currentTypeId_, which the template count uses, and fills the
// document that HasMergeFields looks through.
void frmStationery::showCurrentItem()
{
    const long id = currentItemId();
    showItem(id);
    mailMerge_->setItem(id, StationeryRecipients::mergePartyId(cnn_, category_, selectionId_, id), category_);
    selectTemplateButton_->setEnabled(StationeryCatalogue::templateCount(cnn_, currentTypeId_) > 0);
    setMailMergeOffered(HasMergeFields());
}

// "Edit" (mode 0) and "Select Template" (mode 1). The designer may change the item's
// document, page and template; the item is shown again and the tab in front stays there.
void frmStationery::openDesigner(long editMode)
{
    const long id = currentItemId();
    if (id == 0)
        return;
    // Both are saved before the designer opens, because FillStationeryList goes back to row 0 and
    // itemChanged to tab 0.
    const int tab = tabPreview_->currentIndex();
    const int position = lstStationery_->currentRow();
    const QString party = category_ == StationeryCategory::FormsAndLetters ? QString() : cboParties_->currentText();
    editStationery(id, currentTypeId_, editMode, party, selectionId_);
    // After template selection the list is read again. If row 3 was current, the refill selects
    // row 0 and row 3 is then restored under a block; if the list has become too short, row 0
    // stays.
    if (editMode == 1) {
        FillStationeryList();
        if (position < lstStationery_->count()) {
            const QSignalBlocker block(lstStationery_);
            lstStationery_->setCurrentRow(position);
        }
    }
    if (currentItemId() != 0)
        showCurrentItem();
    // The edited document may have lost its merge fields, which hides the Mail Merge tab; then the
    // tab now in front is kept.
    if (tabPreview_->isTabVisible(tab))
        tabPreview_->setCurrentIndex(tab);
    // currentChanged isn't raised when the tab was in front already, so the check for names is
    // made here as well. It does nothing if the item's names are already held.
    tabChanged(tabPreview_->currentIndex());
}

// Loads the item's text and page into document_ and notes its type id. If the item has no row, the
// document, page and type shown before all stay as they were.
void frmStationery::showItem(long stationeryId)
{
    const auto row = cnn_.selectOne(
        QStringLiteral("SELECT StationeryTypeID, Document, Height, Width, TopMargin, BottomMargin, LeftMargin, RightMargin, "
                       "MultiplePerPage, LabelID FROM StationerySetup WHERE StationeryID = ?"),
        {qlonglong(stationeryId)});
    if (!row)
        return;
    // Cleared before reading, so an item whose stored document is null or empty shows a blank page
    // and not the previous item's text.
    document_->clear();
    const QString rtf = row->value(1).isNull() ? QString() : row->value(1).toString();
    if (!rtf.isEmpty())
        RtfReader::read(rtf.toLatin1(), *document_);
    // The query lists height before width and the margins as top, bottom, left, right, while
    // PageSetup takes width, height, left, top, right, bottom. That is why the column numbers run
    // 3, 2, 6, 4, 7, 5; changing the SELECT means changing these too.
    PageSetup page{row->value(3).toInt(), row->value(2).toInt(), row->value(6).toInt(),
                   row->value(4).toInt(), row->value(7).toInt(), row->value(5).toInt()};
    if (row->value(8).toInt() != 0) {
        // Several to a sheet: one card or label on its own page, the text on the face the print
        // lays it on.
        const auto stock = cnn_.selectOne(
            QStringLiteral("SELECT LabelHeight, LabelWidth, TentCard FROM LabelDefinitions WHERE LabelID = ?"),
            {row->value(9)});
        // Without a matching label definition, the page keeps the item's own size and margins.
        if (stock) {
            const int height = stock->value(0).toInt();
            page = PageSetup{stock->value(1).toInt(), height, 0, cardFace(height, stock->value(2).toInt() != 0).top, 0, 0};
        }
    }
    RichDocument::setPageSetup(*document_, page);
    currentTypeId_ = long(row->value(0).toLongLong());
    preview_->setDocument(document_.get());
    preview_->setZoom(kPreviewZoom);
}

bool frmStationery::HasMergeFields() const
{
    return MergeFields::hasFields(*document_);
}

// Loads the names only when they are first looked at: the tab must be Mail Merge, an item must be
// current, and its names must not be held already. Flipping between the tabs therefore doesn't
// query again.
void frmStationery::tabChanged(int index)
{
    const long id = currentItemId();
    if (index != 1 || id == 0 || id == namesItemId_)
        return;
    namesItemId_ = id;
    mailMerge_->FillMergeNames();
}

// The tab is hidden, not removed, so index 1 goes on meaning Mail Merge.
void frmStationery::setMailMergeOffered(bool on)
{
    tabPreview_->setTabVisible(1, on);
}

// Only greeting cards pass the party text on as the subtype. The list is refilled even if the
// dialog returns an empty name, which leaves the first item selected.
void frmStationery::Add()
{
    try {
        const QString subType = category_ == StationeryCategory::GreetingCards ? cboParties_->currentText() : QString();
        const QString name = addNameDialog(selectionId_, kStationeryPaper, long(category_), subType);
        FillStationeryList();
        if (name.isEmpty())
            return;
        const int found = StationeryCatalogue::itemStartingWith(items_, name);
        // Signals aren't blocked here, so moving to the new row shows its item through
        // itemChanged.
        if (found >= 0)
            lstStationery_->setCurrentRow(found);
        if (shell())
            shell()->EnableTool(QStringLiteral("btnDelete"));
    } catch (const DbError& e) {
        StationeryMailMerge::reportFailure(e);
    }
}

void frmStationery::Delete()
{
    const int row = lstStationery_->currentRow();
    if (row < 0 || row >= items_.size())
        return;
    // A copy, not a reference, because FillStationeryList replaces items_ further down.
    const auto item = items_[row];
    if (prompt().question(QStringLiteral("Are you sure that you want to delete the stationery named ") + item.name +
                              QLatin1Char('?'),
                          YesNo, Yes, MsgIcon::Question) != Yes)
        return;
    guarded([&] {
        StationeryCatalogue::deleteItem(cnn_, item.stationeryId);
        FillStationeryList();
        if (items_.isEmpty()) {
            mailMerge_->showFrame()->setEnabled(false);
            if (shell())
                shell()->DisableTool(QStringLiteral("btnDelete"));
        }
    });
}

// Open edits are committed first, because printing works from the stored rows and would miss them
// otherwise.
void frmStationery::PrintStationery()
{
    commitPending();
    commitOpenEditor(mailMerge_->vsfNames());
    const long id = currentItemId();
    if (id == 0)
        return;
    try {
        const auto multiple = cnn_.scalar(QStringLiteral("SELECT MultiplePerPage FROM StationerySetup WHERE StationeryID = ?"),
                                          {qlonglong(id)});
        // An invalid result means the item's row is gone; the error thrown is shown by the handler
        // below, like any other database failure.
        if (!multiple.isValid())
            throw DbError::noRow(QStringLiteral("StationerySetup"));
        // Both ways print the item's rows as stored: what the Mail Merge tab shows, edits included.
        if (multiple.toInt() == 0) {
            // One item per page goes to the print preview, with a merge only if the document has
            // merge fields. Several per page go through the "Stationery" report below.
            frmPrintPreview::ShowPreview(*document_, id, HasMergeFields(), this);
            return;
        }
        const auto request = StationeryPrintRequest::read(cnn_, id, cnn_.filePath());
        const auto sheet = GetReportDocument(QStringLiteral("Stationery"));
        if (!sheet)
            return;
        // The order counts: the request fills the sheet, Run builds it, and showReport expects a
        // sheet that has already been run.
        request.applyTo(*sheet);
        sheet->Run();
        showReport(*sheet, 0);
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
    } catch (const reports::ReportError& e) {
        prompt().message(QString::fromUtf8(e.what()), MsgIcon::None);
    }
}

} // namespace tavrin
