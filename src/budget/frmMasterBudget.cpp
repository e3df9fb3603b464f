/*
 * Shows one party's expense categories in a grid over RecordGridModel and passes edits, button
 * presses and toolbar commands on to the store and the other dialogs. Choosing a party sets
 * partyId_; Refresh() queries with it, then layoutGrid() sizes the columns and picks the current
 * row. Row numbers do not survive a reload, so OpenWorksheet(), Add() and vendorSwitched() put a
 * category id in rememberedCategory_ before they refresh. Delete() works the other way round: it
 * chooses a neighbouring row after the reload and remembers that one.
 */
#include "frmMasterBudget.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CellButtonDelegate.h"
#include "GridDelegates.h"
#include "GridLook.h"
#include "ListHelpers.h"
#include "PartyLists.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "TitleBand.h"
#include "WorksheetItemAmount.h"
#include "frmEditCategories.h"
#include "frmQuote.h"
#include "frmViewOptions.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QSqlRecord>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavrin {

namespace {
const QString kCategoryId = QStringLiteral("CategoryID");
const QString kVendorRequired = QStringLiteral("VendorRequired");
const QString kCategory = QStringLiteral("Category");

QString unexpected(const QString& place, const DbError& e)
{
    // The two-argument arg() fills both markers in one pass, so a "%1" inside the database's text
    // is left as it is.
    return QStringLiteral("An unexpected error has occurred in frmMasterBudget.%1: %2").arg(place, e.text);
}
} // namespace

// store_ is built from cnn_, so cnn_ must stay declared before it in the class: members are
// constructed in declaration order.
frmMasterBudget::frmMasterBudget(QWidget* parent)
    : Screen(QStringLiteral("frmMasterBudget"), parent), store_(cnn_), model_(new RecordGridModel(cnn_, this))
{
    model_->setUpdateTable(QStringLiteral("ExpenseCategories"), {kCategoryId});
    model_->setColumns({
        {.name = kCategoryId, .kind = ValueKind::Int, .hidden = true},
        {.name = kVendorRequired, .header = QStringLiteral("Party\nVendor?"), .kind = ValueKind::Bool, .writable = true},
        {.name = kCategory, .header = QStringLiteral("Category"), .writable = true,
         .takenName = [this](int row, const QString& typed) {
             // The row's own id goes along so that a category need not collide with itself. An
             // empty string means the name is free.
             const long own = long(model_->value(row, kCategoryId).toLongLong());
             return store_.nameTaken(partyId_, typed, own) ? frmEditCategories::duplicateMessage(typed.trimmed()) : QString();
         }},
        {.name = QStringLiteral("Budget"), .header = QStringLiteral("Budget"), .kind = ValueKind::Money, .summed = true},
        {.name = QStringLiteral("Actual"), .header = QStringLiteral("Actual"), .kind = ValueKind::Money, .summed = true},
        {.name = QStringLiteral("Payments"), .header = QStringLiteral("Payments"), .kind = ValueKind::Money, .summed = true},
        {.name = QStringLiteral("BalanceDue"), .header = QStringLiteral("Balance Due"), .kind = ValueKind::Money, .summed = true},
        {.name = QStringLiteral("OverUnder"), .header = QStringLiteral("Amount Over/\n(Under) Budget"), .kind = ValueKind::Money,
         .summed = true},
    });
    model_->setTotalsLabelColumn(kCategory);
    // The figures in cents, as the budget reports print them; balance, over/(under) and the
    // totals row are made from those cents.
    model_->setRowValues([](QSqlRecord& row) {
        const auto budget = shownBudgetFigure(row.value(QStringLiteral("Budget")));
        const auto actual = shownBudgetFigure(row.value(QStringLiteral("Actual")));
        const auto payments = shownBudgetFigure(row.value(QStringLiteral("Payments")));
        // A missing amount is stored as null rather than zero, which keeps "no figure" distinct
        // from 0.00.
        auto put = [&row](const QString& name, std::optional<Currency> amount) {
            row.setValue(name, amount ? amount->toVariant() : QVariant());
        };
        put(QStringLiteral("Budget"), budget);
        put(QStringLiteral("Actual"), actual);
        put(QStringLiteral("Payments"), payments);
        // With actual 1200, payments 500 and budget 1000, the balance due is 700 and the overrun
        // 200. If either operand is missing the result is null, not the other operand.
        put(QStringLiteral("BalanceDue"), actual && payments ? std::optional(*actual - *payments) : std::nullopt);
        put(QStringLiteral("OverUnder"), actual && budget ? std::optional(*actual - *budget) : std::nullopt);
    });
    model_->setShadeReadOnly(true);
    model_->setErrorPlace(QStringLiteral("frmMasterBudget.vsfBudget"));
    buildLayout();
    // A rename or other cell edit needs nothing more here; a changed vendor flag needs a further
    // store call and a reload.
    connect(model_, &RecordGridModel::cellWritten, this, [this](int row, const QString& name) {
        if (name == kVendorRequired) vendorSwitched(row);
    });
}

frmMasterBudget::~frmMasterBudget() = default;

void frmMasterBudget::buildLayout()
{
    cboParties = new QComboBox;
    cboParties->setObjectName(QStringLiteral("cboParties"));
    cboParties->setMinimumContentsLength(30);
    // Qt emits activated even when the user picks the entry already shown, so choosing the same
    // party again re-reads the grid.
    connect(cboParties, &QComboBox::activated, this, &frmMasterBudget::partyChosen);
    auto* header = new TitleBand(QStringLiteral("Finances for:"), cboParties, this);
    connect(header, &TitleBand::optionsClicked, this, &frmMasterBudget::ViewOptions);

    vsfBudget = new QTableView(this);
    vsfBudget->setObjectName(QStringLiteral("vsfBudget"));
    vsfBudget->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfBudget->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    vsfBudget->verticalHeader()->setFixedWidth(vsfBudget->verticalHeader()->minimumSectionSize());
    // Tooltip events go to the header's viewport, not to the header itself, so the filter has to
    // sit there.
    vsfBudget->horizontalHeader()->viewport()->installEventFilter(this);
    model_->attach(vsfBudget);
    // The first callback keeps buttons off the totals row, which has no worksheet to open; the
    // second supplies the tip text.
    buttons_ = new CellButtonDelegate(
        vsfBudget, [this](const QModelIndex& index) { return !model_->isTotalsRow(index.row()); },
        [this](const QModelIndex& index) { return buttonTip(index); });
    for (const char* key : {"Budget", "Actual", "Payments"})
        vsfBudget->setItemDelegateForColumn(model_->columnIndex(QLatin1String(key)), buttons_);
    // The pressed column's name goes along as the key, so the worksheet editor learns which of the
    // three figures was chosen.
    connect(buttons_, &CellButtonDelegate::pressed, this, [this](const QModelIndex& index) {
        OpenWorksheet(index.row(), model_->columnAt(index.column()).name);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(vsfBudget, 1);
}

QString frmMasterBudget::buttonTip(const QModelIndex& index) const
{
    const QString category = model_->value(index.row(), kCategory).toString();
    const QString key = model_->columnAt(index.column()).name;
    if (key == QLatin1String("Budget")) return QStringLiteral("Budget details for ") + category;
    if (key == QLatin1String("Actual")) return QStringLiteral("Actual details for ") + category;
    // Only the three button columns ask for a tip, so what is left here is Payments.
    return QStringLiteral("Payments for ") + category;
}

QString frmMasterBudget::headerTip(int column) const
{
    return column == model_->columnIndex(kVendorRequired) ? QStringLiteral("Get Quotes from Party Professionals?") : QString();
}

bool frmMasterBudget::eventFilter(QObject* watched, QEvent* event)
{
    // vsfBudget is dereferenced without a test, which is why buildLayout() creates the view before
    // it installs the filter.
    if (watched == vsfBudget->horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Past the last column logicalIndexAt() gives -1, which matches no column and yields an
        // empty tip.
        const QString tip = headerTip(vsfBudget->horizontalHeader()->logicalIndexAt(help->pos()));
        // Moving from the vendor heading to another one must take the old tip down, since the
        // event is consumed either way.
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, vsfBudget);
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void frmMasterBudget::firstShown()
{
    fillParties();
}

void frmMasterBudget::fillParties()
{
    try {
        FillPartyCombo(cboParties, 2);
    } catch (const DbError& e) {
        prompt().message(unexpected(QStringLiteral("Form_Load"), e), MsgIcon::Critical);
    }
    // A failed fill reaches this point too; the number of entries, not the exception, decides
    // which tools are usable.
    if (cboParties->count() > 0) {
        if (shell()) shell()->EnableTool(QStringLiteral("btnAdd"));
        return;
    }
    // Zero stands for no party: Add() returns at once on it, and the refresh below runs the query
    // with it to replace the last party's rows.
    partyId_ = 0;
    Refresh();
    if (shell()) {
        shell()->DisableTool(QStringLiteral("btnAdd"));
        shell()->DisableTool(QStringLiteral("btnDelete"));
    }
}

void frmMasterBudget::partyChosen(int index)
{
    // Each combo entry carries its party id as item data, so the list's order does not matter.
    partyId_ = long(cboParties->itemData(index).toLongLong());
    AppContext::current().setEventID(partyId_);
    Refresh();
}

void frmMasterBudget::Refresh()
{
    const BusyCursor busy;
    try {
        model_->setQuery(ExpenseCategoryStore::categoriesSql(), {qlonglong(partyId_)});
        // The totals row only stands under categories.
        model_->setTotalsRow(model_->recordCount() > 0, QStringLiteral("Totals:"));
    } catch (const DbError& e) {
        prompt().message(unexpected(QStringLiteral("Refresh"), e), MsgIcon::Critical);
    }
    // Runs after a failed query as well, so the Delete tool and the current cell follow whatever
    // the model now holds.
    layoutGrid();
}

void frmMasterBudget::layoutGrid()
{
    const bool rows = model_->recordCount() > 0;
    if (shell()) {
        if (rows) shell()->EnableTool(QStringLiteral("btnDelete"));
        else shell()->DisableTool(QStringLiteral("btnDelete"));
    }
    // Each column as wide as its heading and widest text in the locale while all fit the grid; a
    // category name gives up room before an amount does, an ordinary one running on over more
    // lines of its row.
    GridLook::fitToWidth(*vsfBudget, GridLook::Least::Headings, GridLook::FreeText::Wraps);
    // Stays -1 when a category is remembered but is not among the rows, and then no cell is
    // current. Row 0 is taken only when nothing is remembered.
    int current = -1;
    for (int row = 0; row < model_->recordCount() && rememberedCategory_; ++row)
        if (model_->value(row, kCategoryId).toLongLong() == rememberedCategory_) current = row;
    if (!rememberedCategory_ && rows) current = 0;
    makeCurrent(current);
}

void frmMasterBudget::makeCurrent(int row)
{
    if (row < 0) {
        vsfBudget->setCurrentIndex(QModelIndex());
        return;
    }
    vsfBudget->setCurrentIndex(model_->index(row, model_->columnIndex(kCategory)));
}

int frmMasterBudget::currentCategoryRow() const
{
    const QModelIndex current = vsfBudget->currentIndex();
    // The totals row lies just past the categories: with three of them it is row 3, which gives
    // -1, so Delete() ignores it.
    if (!current.isValid() || current.row() >= model_->recordCount()) return -1;
    return current.row();
}

void frmMasterBudget::OpenWorksheet(int row, const QString& colKey)
{
    if (row < 0 || row >= model_->recordCount()) return;
    // Read before the editor opens and kept as an id, because the reload after a save may move the
    // category to another row.
    const long categoryId = long(model_->value(row, kCategoryId).toLongLong());
    const bool saved = frmQuote::Edit(partyId_, model_->value(row, kCategory).toString(), categoryId,
                                      model_->value(row, kVendorRequired).toLongLong() != 0, colKey, 0, this);
    if (!saved) return;
    rememberedCategory_ = categoryId;
    Refresh();
}

void frmMasterBudget::vendorSwitched(int row)
{
    const long categoryId = long(model_->value(row, kCategoryId).toLongLong());
    rememberedCategory_ = categoryId;
    // A failure is reported without returning early: the queued refresh below runs either way and
    // shows what is stored.
    try {
        store_.vendorRequiredChanged(categoryId, model_->value(row, kVendorRequired).toLongLong() != 0);
    } catch (const DbError& e) {
        prompt().message(unexpected(QStringLiteral("vsfBudget_ValidateEdit"), e), MsgIcon::Critical);
    }
    // The grid is re-read once the check box has finished with the cell.
    QMetaObject::invokeMethod(this, &frmMasterBudget::Refresh, Qt::QueuedConnection);
}

bool frmMasterBudget::commitPending()
{
    // Must come before the base class call, so that a name still in its cell editor is written
    // first.
    commitOpenEditor(vsfBudget);
    return Screen::commitPending();
}

void frmMasterBudget::Add()
{
    if (partyId_ == 0) return;
    long categoryId = 0;
    if (!frmEditCategories::Add(partyId_, categoryId, this)) return;
    // Set before events are processed, so a refresh triggered from there already selects the new
    // category.
    rememberedCategory_ = categoryId;
    QApplication::processEvents();
    Refresh();
}

void frmMasterBudget::Delete()
{
    const int row = currentCategoryRow();
    if (row < 0) return;
    const QString category = model_->value(row, kCategory).toString();
    if (prompt().question(QStringLiteral("Are you sure that you want to delete the ") + category + QStringLiteral("?"), YesNo, Yes,
                          MsgIcon::Question) != Yes)
        return;
    // Grid rows count the header and the totals row; the current grid row is row + 1.
    const int gridRows = model_->recordCount() + 2;
    const int gridRow = row + 1;
    // A one-based category row to select after the deletion, 0 for none. With three categories
    // gridRows is 5: deleting the first gives 1 and the second 2, in both cases the row that moves
    // up. Deleting the third meets 5 == 3 + 2 and gives 2, the new last row. A lone category gives
    // gridRows 3 and so 0.
    int chosen = 0;
    if (gridRows < 4) chosen = 0;
    else if (gridRow == 1) chosen = 1;
    else if (gridRows == gridRow + 2) chosen = gridRows - 3;
    else chosen = gridRow;
    try {
        store_.deleteCategory(long(model_->value(row, kCategoryId).toLongLong()));
    } catch (const DbError& e) {
        prompt().message(unexpected(QStringLiteral("Delete"), e), MsgIcon::Critical);
    }
    Refresh();
    // Overrides the row that Refresh() picked from the remembered id. The bound check covers a
    // reload that returns fewer categories than expected.
    if (chosen > 0 && chosen - 1 < model_->recordCount()) makeCurrent(chosen - 1);
    const int current = currentCategoryRow();
    // The remembered id may be the deleted one, so it is replaced by the row now current; 0 makes
    // the next refresh start at the first row.
    rememberedCategory_ = current < 0 ? 0 : long(model_->value(current, kCategoryId).toLongLong());
}

void frmMasterBudget::ViewOptions()
{
    cboParties->setFocus();
    // A false return leaves the party list and the grid as they are. Otherwise the refill also
    // sets the tools again, since the new options may leave no party to show.
    if (!frmViewOptions::SetOptions(2, this)) return;
    fillParties();
}

} // namespace tavrin
