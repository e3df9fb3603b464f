/*
 * Shows one setup's merge rows in an editable grid beside its format controls, for labels or
 * envelopes depending on the kind passed in. Each choice drives the next: showEvent starts
 * chooseMode, which leads to chooseParty, fillNames, chooseName and loadSetup. mode_, partyId_,
 * typeId_ and setupId_ hold the current choice, and a setupId_ of 0 means that no setup is loaded.
 * The party, name and manufacturer combos are filled with their signals blocked, so the next step
 * runs once a list is complete. On the labels screen a second chain runs from manufacturer to
 * stock to the label stored in the setup.
 */
#include "frmMergeList.h"

#include "AppContext.h"
#include "BusyCursor.h"
#include "CountFields.h"
#include "DialogButtons.h"
#include "GridColumn.h"
#include "GridLook.h"
#include "LabelTexts.h"
#include "ListHelpers.h"
#include "NameOrder.h"
#include "MergeFormatPanel.h"
#include "NameViews.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "TitleBand.h"
#include "frmAddPaperName.h"
#include "frmConfigureNames2.h"

#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin {

namespace {

// The format side beside the addresses asks for the room to show its texts whole where the
// addresses keep the room of their ordinary lines beside it, and otherwise no more than its
// least; the addresses take what is left. Once it gives way it stays so while the two have the
// same room, so that the layout does not move back and forth as the user shows other rows.
class NarrowSide : public QWidget {
public:
    // The table must already have its model: the signals are connected once, to the model it has
    // now, and a model set later would not be heard.
    explicit NarrowSide(QTableView* addresses) : addresses_(addresses)
    {
        addresses->installEventFilter(this);
        // New rows, another font or the columns sized again change the room the addresses need.
        auto* asking = new QTimer(this);
        // A zero interval runs the timer when control returns to the event loop, and start() on a
        // running timer restarts it. A burst of signals, such as many dataChanged in a row,
        // therefore ends in one updateGeometry().
        asking->setSingleShot(true);
        asking->setInterval(0);
        connect(asking, &QTimer::timeout, this, [this] { updateGeometry(); });
        QAbstractItemModel* rows = addresses->model();
        const auto ask = [asking] { asking->start(); };
        connect(rows, &QAbstractItemModel::modelReset, asking, ask);
        connect(rows, &QAbstractItemModel::layoutChanged, asking, ask);
        connect(rows, &QAbstractItemModel::dataChanged, asking, ask);
        connect(addresses->horizontalHeader(), &QHeaderView::sectionResized, asking, ask);
    }

    // The layout is built after this widget, so it is handed over later; until then sizeHint() has
    // no room to judge by and asks for the whole width.
    void setRow(const QBoxLayout* row) { row_ = row; }

    // Asks for the whole width while it fits beside what the addresses need, otherwise for the
    // minimum. A row of 900 with a spacing of 6 leaves a room of 894; with a whole width of 500
    // and 350 needed, 850 fits and the side shows whole. If 420 is then needed, 920 does not fit
    // and it gives way. A return to 350 changes nothing, because the room is still 894 and
    // showsWhole_ is already false; only another room opens the question again.
    QSize sizeHint() const override
    {
        const QSize whole = QWidget::sizeHint();
        // The row the two stand in: its width is set before theirs, so it holds still while they
        // move; while it is laid out anew it has none, and the last one holds.
        const int row = row_ ? row_->geometry().width() : 0;
        const int room = row > 0 ? row - row_->spacing() : settledFor_;
        const int needed = GridLook::textRoom(*addresses_);
        if (needed > 0 && room > 0 && (room != settledFor_ || (showsWhole_ && whole.width() + needed > room))) {
            settledFor_ = room;
            showsWhole_ = whole.width() + needed <= room;
        }
        return {showsWhole_ ? whole.width() : minimumSizeHint().width(), whole.height()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == addresses_ && event->type() == QEvent::Resize) updateGeometry();
        return false;
    }

private:
    QTableView* addresses_;
    const QBoxLayout* row_ = nullptr;
    mutable int settledFor_ = -1;   // the room the choice below was made for
    mutable bool showsWhole_ = true;
};

// The label stocks, each a part number and a description longer than a name: the list asks for
// its widest stock, and given less shortens one with the stock whole on hover.
class StockList : public NameList {
public:
    // Measures each row with a plain delegate, then adds the frame on both sides and the scroll
    // bar. A widest row of 240 with a frame of 1 and a bar of 16 asks for 258, unless the base
    // hint is wider.
    QSize sizeHint() const override
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QStyledItemDelegate measure;
        int widest = 0;
        for (int row = 0; row < count(); ++row) widest = std::max(widest, measure.sizeHint(option, model()->index(row, 0)).width());
        QSize hint = NameList::sizeHint();
        hint.setWidth(std::max(hint.width(), widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
        return hint;
    }
};

const QString kFamilyAndFriends = QStringLiteral("Family and Friends");
const QString kHolidayCards = QStringLiteral("Holiday Cards");
const QString kParties = QStringLiteral("Parties");
const QString kUnexpectedError = QStringLiteral("An unexpected error has occurred: ");
const QString kNoEnvelopes =
    QStringLiteral("No envelopes exist.  To add an envelope, select the add button on the tool bar.");

// The inverse of textForMode for the three texts. The combo carries texts, not mode numbers, so
// these constants are the link between the two. Any other text gives 2.
long modeForText(const QString& text)
{
    if (text == kFamilyAndFriends) return 32;
    if (text == kHolidayCards) return 1;
    return 2;
}

QString textForMode(long mode)
{
    // The test asks whether mode has no bits outside 32, which holds for 32 and 0. Mode 1 gives 0
    // here, differs and passes the next test; mode 2 passes neither and is Parties, as is a mix
    // such as 33, where 33 & 32 is 32.
    if ((mode & 32) == mode) return kFamilyAndFriends;   // 32, or 0
    if ((mode & 1) == mode) return kHolidayCards;
    return kParties;
}

QLineEdit* readOnlyBox()
{
    auto* box = new QLineEdit(QStringLiteral("Text1"));
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}
} // namespace

// Builds the widgets in the order they depend on each other: the model is attached to the grid
// before NarrowSide and the format panel take them, and the combos are connected last so that
// filling the mode list here starts nothing. No setup is loaded yet; that waits for showEvent.
frmMergeList::frmMergeList(const QString& formName, const MergeScreenKind& kind, QWidget* parent)
    : Screen(formName, parent), kind_(kind), isLabels_(kind.paperType == 2), store_(kind, cnn_)
{
    modeCombo_ = new QComboBox;
    modeCombo_->setObjectName(QStringLiteral("cboEventTypes"));
    modeCombo_->addItems({kFamilyAndFriends, kHolidayCards, kParties});
    partyCaption_ = new QLabel(QStringLiteral("Party Name:"));
    // The lists take the width of their longest entry as each mode fills them, not of their first filling.
    partyCombo_ = new QComboBox;
    partyCombo_->setObjectName(QStringLiteral("cboParties"));
    partyCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    nameCombo_ = new QComboBox;
    nameCombo_->setObjectName(QStringLiteral("cboPaperNames"));
    nameCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    countLabel_ = new QLabel(QStringLiteral("0"));
    countLabel_->setObjectName(QStringLiteral("lblCount0"));
    selectedLabel_ = new QLabel(QStringLiteral("0"));
    selectedLabel_->setObjectName(QStringLiteral("lblCount1"));

    rows_ = new RecordGridModel(cnn_, this);
    rows_->setUpdateTable(kind_.textTable, {kind_.textKey});
    // loadSetup and showEmpty select these same five columns, so a column added or renamed here
    // has to change in both queries.
    rows_->setColumns({GridColumn{kind_.textKey, {}, ValueKind::Int, false, {}, {}, true},
                       GridColumn{QStringLiteral("Print"), {}, ValueKind::Bool, true},
                       GridColumn{QStringLiteral("Lookup"), QStringLiteral("Search"), ValueKind::Text, false},
                       GridColumn{QStringLiteral("Freeze"), {}, ValueKind::Bool, true},
                       GridColumn{QStringLiteral("Label"), QStringLiteral("Text"), ValueKind::Text, true}});
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("vsfContents"));
    rows_->attach(grid_);
    connect(rows_, &RecordGridModel::cellWritten, this, [this](int, const QString& name) {
        if (name == QLatin1String("Print")) showCounts();
    });

    configureButton_ = new QPushButton(QStringLiteral("Configure N&ames"));
    configureButton_->setObjectName(QStringLiteral("cmdConfigure"));
    // A true result from Edit reloads the setup, which rewrites its rows and so brings the new
    // configuration into the grid.
    connect(configureButton_, &QPushButton::clicked, this, [this] {
        QString unused;
        if (setupId_ && frmConfigureNames2::Edit(setupId_, unused, kind_.paperType, 1, this)) loadSetup();
    });

    // The title band carries the mode list where the party screens carry their party list.
    auto* band = new TitleBand(kind_.header, modeCombo_, nullptr);
    optionsLink_ = band->optionsLink();
    connect(band, &TitleBand::optionsClicked, this, &frmMergeList::ViewOptions);

    auto* top = new QGridLayout;
    top->addWidget(partyCaption_, 0, 0);
    top->addWidget(partyCombo_, 0, 1);
    top->addWidget(new QLabel(kind_.nameCaption), 1, 0);
    top->addWidget(nameCombo_, 1, 1);
    if (isLabels_) {
        exportLink_ = newLinkButton(QStringLiteral("Export addresses to tab delimted file"), QStringLiteral("lblExport"), nullptr);
        exportLink_->setEnabled(false);
        connect(exportLink_, &QPushButton::clicked, this, &frmMergeList::exportLabels);
        top->addWidget(exportLink_, 1, 2, 1, 5, Qt::AlignLeft);   // beside the label name, leaving the party its room
    }
    top->addWidget(new QLabel(kind_.countCaption), 0, 3);
    top->addWidget(countLabel_, 0, 4);
    top->addWidget(new QLabel(kind_.selectedCaption), 0, 5);
    top->addWidget(selectedLabel_, 0, 6);
    top->setColumnStretch(1, 1);   // what the counts leave goes to the party's and the setup's names

    auto* narrowSide = new NarrowSide(grid_);
    formatArea_ = narrowSide;
    auto* side = new QVBoxLayout(formatArea_);
    side->setContentsMargins(0, 0, 0, 0);   // the screen's margins frame it; every line counts on a 768-px display
    format_ = new MergeFormatPanel(kind_, cnn_, rows_, grid_, this);
    if (isLabels_) {
        auto* tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("tabLabel"));
        auto* stockPage = new QWidget;
        buildLabelStockPage(stockPage);
        tabs->addTab(stockPage, QStringLiteral("Label Selection"));
        tabs->addTab(format_->formatPage(), QStringLiteral("Format"));
        side->addWidget(tabs);
        side->addWidget(format_->displayOptions());
    } else {
        descriptionBox_ = new QPlainTextEdit;
        descriptionBox_->setObjectName(QStringLiteral("txtEnvelopeDescription"));
        descriptionBox_->setReadOnly(true);
        envelopeEditButton_ = new QPushButton(QStringLiteral("Edit"));
        envelopeEditButton_->setObjectName(QStringLiteral("cmdSetup"));
        connect(envelopeEditButton_, &QPushButton::clicked, this, &frmMergeList::editEnvelopePaper);
        auto* setupFrame = new QGroupBox(QStringLiteral("Envelope Setup"));
        setupFrame->setObjectName(QStringLiteral("vseFormat0"));
        // The button beside a box of three lines keeps the screen within a 768 px display.
        descriptionBox_->setMinimumHeight(3 * descriptionBox_->fontMetrics().lineSpacing() + 2 * descriptionBox_->frameWidth());
        auto* setupBox = new QHBoxLayout(setupFrame);
        setupBox->addWidget(descriptionBox_, 1);
        setupBox->addWidget(envelopeEditButton_, 0, Qt::AlignTop);
        side->addWidget(setupFrame);
    }
    if (isLabels_) {
        side->addWidget(configureButton_);
    } else {
        auto* options = new QTabWidget;
        options->setObjectName(QStringLiteral("tabOptions"));
        auto* addressPage = new QWidget;
        auto* address = new QVBoxLayout(addressPage);
        address->setContentsMargins(0, 0, 0, 0);   // the format page inside has margins of its own
        address->addWidget(format_->formatPage());
        address->addWidget(format_->displayOptions());
        address->addWidget(configureButton_);
        options->addTab(addressPage, QStringLiteral("Address Format"));
        options->addTab(format_->returnPage(), QStringLiteral("Return Address Format"));
        side->addWidget(options, 1);
    }

    auto* body = new QHBoxLayout;
    narrowSide->setRow(body);
    body->addWidget(formatArea_);
    body->addWidget(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    connect(modeCombo_, &QComboBox::currentTextChanged, this, &frmMergeList::chooseMode);
    connect(partyCombo_, &QComboBox::currentIndexChanged, this, &frmMergeList::chooseParty);
    connect(nameCombo_, &QComboBox::currentIndexChanged, this, &frmMergeList::chooseName);
}

frmMergeList::~frmMergeList()
{
    // What is pending is stored while the connection is open, and no focused control is left
    // to store on its way out while the screen is taken apart.
    format_->commitPending();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

// The mode the screen was left in is the one the twin screen, or the next visit, opens in.
void frmMergeList::handOver(bool) { AppContext::current().setEventTypeEnum(mode_); }

// Makes the stock page and connects it before it is filled. loadManufacturers comes last because
// loadStocks and showStock write into the boxes and spin boxes made above.
void frmMergeList::buildLabelStockPage(QWidget* page)
{
    manufacturerCombo_ = new QComboBox;
    manufacturerCombo_->setObjectName(QStringLiteral("cboLabelSetup"));
    stockList_ = new StockList;
    stockList_->setObjectName(QStringLiteral("lstLabels"));
    labelHeightBox_ = readOnlyBox();
    labelWidthBox_ = readOnlyBox();
    paperSizeBox_ = readOnlyBox();
    labelHeightBox_->setObjectName(QStringLiteral("txtLabel0"));
    labelWidthBox_->setObjectName(QStringLiteral("txtLabel1"));
    paperSizeBox_->setObjectName(QStringLiteral("txtLabel2"));
    startRow_ = new CountSpinBox;
    startRow_->setObjectName(QStringLiteral("lngStartRow"));
    startRow_->setAccessibleName(QStringLiteral("Start Printing on Row"));
    startColumn_ = new CountSpinBox;
    startColumn_->setObjectName(QStringLiteral("lngStartCol"));
    startColumn_->setAccessibleName(QStringLiteral("Start Printing on Column"));
    for (QSpinBox* start : {startRow_, startColumn_}) {
        start->setRange(1, 1);
        start->setValue(1);
    }
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Manufacturer:"), manufacturerCombo_);
    form->addRow(stockList_);
    form->addRow(makeStockButtons());
    form->addRow(QStringLiteral("Label Height:"), labelHeightBox_);
    form->addRow(QStringLiteral("Label Width:"), labelWidthBox_);
    form->addRow(QStringLiteral("Paper Size:"), paperSizeBox_);
    form->addRow(new QLabel(QStringLiteral("Start Printing on:")));
    form->addRow(QStringLiteral("Row:"), startRow_);
    form->addRow(QStringLiteral("Column:"), startColumn_);

    // Choosing a manufacturer moves to its first stock, and that counts as the user's choice.
    // loadStocks holds the storing back while it fills the list, so it has to be done here
    // afterwards.
    connect(manufacturerCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        loadStocks(long(manufacturerCombo_->itemData(index).toLongLong()), 0);
        stockChosenByUser();
    });
    // The details follow the current row during a fill too, but storing then would overwrite the
    // setup's label with a row the program selected.
    connect(stockList_, &QListWidget::currentRowChanged, this, [this] {
        showStock();
        if (!fillingStock_) stockChosenByUser();
    });
    loadManufacturers(0);
}

// Loads on the first show only; opened_ keeps a later show from resetting the user's choices.
void frmMergeList::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (opened_) return;
    opened_ = true;
    const QString text = textForMode(AppContext::current().EventTypeEnum());
    // setCurrentText() emits nothing when the text is already current, as on a start with mode 32,
    // where the combo stands on its first entry. chooseMode is then called directly, or the screen
    // would stay empty.
    if (modeCombo_->currentText() == text) chooseMode(text);
    else modeCombo_->setCurrentText(text);
}

void frmMergeList::setTool(const char* tool, bool on)
{
    if (!shell()) return;
    if (on) shell()->EnableTool(QLatin1String(tool));
    else shell()->DisableTool(QLatin1String(tool));
}

// Lists the parties of the mode, then picks one, which starts the rest of the cascade. Mode 32
// hides the party box, yet a party is still chosen from the list behind it, so the later steps
// work alike in the three modes.
void frmMergeList::chooseMode(const QString& text)
{
    mode_ = modeForText(text);
    const bool partyShown = mode_ != 32;
    partyCaption_->setVisible(partyShown);
    partyCombo_->setVisible(partyShown);
    partyCaption_->setText(text + QStringLiteral(":"));
    optionsLink_->setEnabled(partyShown);

    AppContext& context = AppContext::current();
    const QList<PartyEntry> parties = store_.parties(mode_);
    // 0 stands for no remembered party, and the loop below tests wanted first so that 0 matches no
    // entry by id.
    const long wanted = mode_ == 1 ? context.CurrentHolidayCardID() : mode_ == 2 ? context.EventID() : 0;
    int current = 0;
    {
        // The first addItem() on an empty combo makes entry 0 current. Unblocked, that would run
        // chooseParty in the middle of the fill and overwrite the current party the loop still
        // compares with.
        const QSignalBlocker quiet(partyCombo_);
        partyCombo_->clear();
        // Each matching entry takes the selection over, so the last match in list order wins; the
        // envelope screen also matches the party last chosen anywhere by its entry's text.
        for (const PartyEntry& p : parties) {
            partyCombo_->addItem(p.text, qlonglong(p.partyId));
            if ((!isLabels_ && p.text == context.CurrentParty()) || (wanted && p.partyId == wanted))
                current = partyCombo_->count() - 1;
        }
    }
    const bool any = !parties.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(partyCombo_), static_cast<QWidget*>(nameCombo_),
                       static_cast<QWidget*>(grid_), formatArea_})
        w->setEnabled(any);
    if (!any) {
        showNoParty();
        return;
    }
    // The fill left an entry current without a signal. Going through -1, which chooseParty
    // ignores, makes the second call a real change, so chooseParty runs even when current is 0.
    partyCombo_->setCurrentIndex(-1);
    partyCombo_->setCurrentIndex(current);
}

// Setting partyId_ to 0 makes Add() return at once. The tools stay off until chooseParty,
// fillNames and loadSetup turn them on again for a party.
void frmMergeList::showNoParty()
{
    for (QWidget* w : {static_cast<QWidget*>(partyCombo_), static_cast<QWidget*>(nameCombo_),
                       static_cast<QWidget*>(grid_), formatArea_})
        w->setEnabled(false);
    partyId_ = 0;
    showEmpty();
    for (const char* tool : {"btnAdd", "btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"})
        setTool(tool, false);
    if (isLabels_) optionsLink_->setEnabled(false);
}

// Also records the entry's text as the current party, which chooseMode on the envelope screen uses
// to find it again. btnAdd comes on here, since a name can be added to a party that has no setups
// yet.
void frmMergeList::chooseParty(int index)
{
    if (index < 0) return;
    partyId_ = long(partyCombo_->itemData(index).toLongLong());
    AppContext::current().setCurrentParty(partyCombo_->itemText(index));
    setTool("btnAdd", true);
    fillNames(0);
}

// Lists the party's setup names and loads one: the one with selectTypeId, or the first when no id
// matches. Add() passes the new name's id to land on it, while Delete() and chooseParty pass 0.
void frmMergeList::fillNames(long selectTypeId)
{
    const QList<SetupName> names = store_.setupNames(partyId_);
    int current = 0;
    {
        const QSignalBlocker quiet(nameCombo_);
        nameCombo_->clear();
        for (const SetupName& n : names) {
            nameCombo_->addItem(n.description, qlonglong(n.typeId));
            if (n.typeId == selectTypeId) current = nameCombo_->count() - 1;
        }
    }
    const bool any = !names.isEmpty();
    formatArea_->setEnabled(any);
    configureButton_->setEnabled(any);
    if (!any) {
        // With setupId_ at 0, marking, exporting and stock changes find no setup and return
        // without touching the database.
        typeId_ = 0;
        setupId_ = 0;
        showEmpty();
        for (const char* tool : {"btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"}) setTool(tool, false);
        if (descriptionBox_) descriptionBox_->setPlainText(kNoEnvelopes);
        return;
    }
    // btnPrint is left out because it depends on the setup having rows, which loadSetup finds out.
    for (const char* tool : {"btnDelete", "btnInviteAll", "btnUnInviteAll"}) setTool(tool, true);
    nameCombo_->setCurrentIndex(current);
    // Entry 0 is already current after the blocked fill, so setting it again emits no signal; this
    // call loads the setup in that case.
    chooseName(current);
}

void frmMergeList::chooseName(int index)
{
    if (index < 0) return;
    typeId_ = long(nameCombo_->itemData(index).toLongLong());
    loadSetup();
}

// WHERE 0 matches no row but still returns the columns, so the grid gets an empty result of the
// same shape as the one loadSetup gives it.
void frmMergeList::showEmpty()
{
    rows_->setQuery(QStringLiteral("SELECT %1, Print, Lookup, Freeze, Label FROM %2 WHERE 0")
                        .arg(kind_.textKey, kind_.textTable));
    countLabel_->setText(QStringLiteral("0"));
    selectedLabel_->setText(QStringLiteral("0"));
    format_->showSetup(0);
    if (exportLink_) exportLink_->setEnabled(false);
}

void frmMergeList::loadSetup()
{
    const BusyCursor busy;
    const std::optional<long> found = store_.findSetup(partyId_, typeId_);
    if (!found) {
        setupId_ = 0;
        showEmpty();
        setTool("btnPrint", false);
        return;
    }
    setupId_ = *found;
    try {
        // Comes before setQuery, or the grid would show the rows as they were before the names
        // engine rewrote them.
        store_.regenerate(partyId_, setupId_, mode_);
        rows_->setQuery(QStringLiteral("SELECT %1, Print, Lookup, Freeze, Label FROM %2 WHERE %3 = ?")
                                .arg(kind_.textKey, kind_.textTable, kind_.textSetupColumn)
                            + mailOutOrder(kind_.textKey),
                        {qlonglong(setupId_)});
        showCounts();
        if (isLabels_) {
            const LabelFormat format = store_.labelFormat(setupId_);
            // The setup stores the label id alone, so the manufacturer is looked up to show the
            // list the label is in. When the lookup gives no value, the manufacturer and stock
            // lists stay as they are.
            const QVariant maker = cnn_.scalar(QStringLiteral("SELECT ManufacturerID FROM LabelDefinitions WHERE LabelID = ?"),
                                               {qlonglong(format.labelId)});
            if (maker.isValid()) loadStocks(long(maker.toLongLong()), format.labelId);
        } else {
            const EnvelopeFormat format = store_.envelopeFormat(setupId_);
            descriptionBox_->setPlainText(LabelTexts::envelopeDescription(format.geometry));
            // An envelope setup without rows leaves nothing to mark, so the two mark tools that
            // fillNames switched on now follow the row count.
            const bool any = rows_->recordCount() > 0;
            setTool("btnInviteAll", any);
            setTool("btnUnInviteAll", any);
        }
        format_->showSetup(setupId_);
        setTool("btnPrint", rows_->recordCount() > 0);
        if (exportLink_) exportLink_->setEnabled(rows_->recordCount() > 0);
    } catch (const DbError& e) {
        prompt().message(kUnexpectedError + e.text, MsgIcon::Warning);
    }
}

// The format panel's pending edits go first, then the base class's; the base result is what the
// caller gets.
bool frmMergeList::commitPending()
{
    format_->commitPending();
    return Screen::commitPending();
}

// The total comes from the grid's model and the marked count from the table, so a changed mark
// counts once it is written; that is why the grid's cellWritten signal leads here.
void frmMergeList::showCounts()
{
    countLabel_->setText(QString::number(rows_->recordCount()));
    selectedLabel_->setText(QString::number(setupId_ ? store_.markedCount(setupId_) : 0));
}

void frmMergeList::SelectAll() { markAllRows(true); }

void frmMergeList::UnSelectAll() { markAllRows(false); }

// Updates the table directly, past the grid's model, so refresh() must follow for the boxes to
// change. It runs after a failure too and then shows what the table holds.
void frmMergeList::markAllRows(bool print)
{
    if (!setupId_) return;
    try {
        store_.markAll(setupId_, print);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An Unexpected Error has occurred: ") + e.text, MsgIcon::Warning);
    }
    rows_->refresh();
    showCounts();
}

void frmMergeList::Add()
{
    if (!partyId_) return;
    const QString name = frmAddPaperName::Add(partyId_, kind_.paperType, 0);
    if (name.isEmpty()) return;
    try {
        long added = 0;
        // The dialog returns a name, not an id, so the id is looked up by description, ignoring
        // case. Without a match added stays 0 and fillNames selects the first name.
        for (const SetupName& n : store_.setupNames(partyId_))
            if (n.description.compare(name, Qt::CaseInsensitive) == 0) added = n.typeId;
        fillNames(added);
    } catch (const DbError& e) {
        prompt().message(kUnexpectedError + e.text, MsgIcon::Warning);
    }
}

void frmMergeList::Delete()
{
    const int index = nameCombo_->currentIndex();
    if (index < 0) return;
    if (prompt().question(kind_.deleteQuestion + nameCombo_->itemText(index) + QStringLiteral("?"), YesNo, Yes,
                          MsgIcon::Question) != Yes)
        return;
    try {
        // The id comes from the same entry as the name in the question, so what the user confirmed
        // is what is deleted.
        store_.deleteSetup(partyId_, long(nameCombo_->itemData(index).toLongLong()));
    } catch (const DbError& e) {
        prompt().message(kUnexpectedError + e.text, MsgIcon::Warning);
        return;
    }
    fillNames(0);
}

void frmMergeList::exportLabels()
{
    if (!setupId_ || rows_->recordCount() == 0) return;   // nothing to export: the link is off
    FileDialogSpec spec;
    spec.title = QStringLiteral("Export to Tab Delimted File");
    spec.filter = QStringLiteral("Tab Delimited (*.txt)");
    spec.defaultSuffix = QStringLiteral("txt");
    // The documents folder is made when missing; without one the home folder is offered.
    spec.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (spec.directory.isEmpty() || !QDir().mkpath(spec.directory)) spec.directory = QDir::homePath();
    spec.fileName = QDir(spec.directory).filePath(QStringLiteral("LabelsExported"));
    spec.confirmOverwrite = true;
    const std::optional<QString> path = prompt().saveFile(spec);
    if (!path) return;
    // Made after the file dialog closes, so the user picks a path with the ordinary cursor.
    const BusyCursor busy;
    if (const std::optional<ExportFailure> failure = store_.exportTo(setupId_, *path)) {
        prompt().message(QStringLiteral("An error has occurred: ") + failure->description +
                             QStringLiteral("\r\nError Number: ") + QString::number(failure->number),
                         MsgIcon::Warning);
        return;
    }
    prompt().message(QStringLiteral("Labels have been exported to a tab delimted file located at : \r\n\r\n") + *path,
                     MsgIcon::Information);
}

// loadStocks is called directly, since the blocked combo does not start it. makers and the combo
// are filled in the same order, so current indexes both.
void frmMergeList::loadManufacturers(long manufacturerId)
{
    const QList<QSqlRecord> makers = cnn_.select(
        QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY Manufacturer COLLATE NAMES"));
    int current = 0;
    {
        const QSignalBlocker quiet(manufacturerCombo_);
        manufacturerCombo_->clear();
        for (const QSqlRecord& r : makers) {
            manufacturerCombo_->addItem(r.value(1).toString(), r.value(0));
            if (r.value(0).toLongLong() == manufacturerId) current = manufacturerCombo_->count() - 1;
        }
        if (!makers.isEmpty()) manufacturerCombo_->setCurrentIndex(current);
    }
    if (!makers.isEmpty()) loadStocks(long(makers.at(current).value(0).toLongLong()), 0);
}

// Shows a manufacturer's stocks and selects labelId, or the first stock when it is not among them.
// The combo is set under a blocker because its handler would call back here with 0 and then store
// the first stock in the setup.
void frmMergeList::loadStocks(long manufacturerId, long labelId)
{
    {
        const QSignalBlocker quiet(manufacturerCombo_);
        const int maker = manufacturerCombo_->findData(qlonglong(manufacturerId));
        if (maker >= 0) manufacturerCombo_->setCurrentIndex(maker);
    }
    const QList<QSqlRecord> stocks = cnn_.select(
        QStringLiteral("SELECT LabelID, PartNumber || ' - ' || Description FROM LabelDefinitions "
                       "WHERE ManufacturerID = ? ORDER BY PartNumber"),
        {qlonglong(manufacturerId)});
    // Selecting a row below fires currentRowChanged: the flag lets showStock fill the details but
    // keeps stockChosenByUser from writing.
    fillingStock_ = true;
    stockList_->clear();
    int current = 0;
    for (const QSqlRecord& r : stocks) {
        auto* item = new QListWidgetItem(r.value(1).toString(), stockList_);
        item->setData(Qt::UserRole, r.value(0));
        if (r.value(0).toLongLong() == labelId) current = stockList_->count() - 1;
    }
    stockList_->setEnabled(!stocks.isEmpty());
    detailsButton_->setEnabled(!stocks.isEmpty());
    if (!stocks.isEmpty()) stockList_->setCurrentRow(current);
    fillingStock_ = false;
}

void frmMergeList::showStock()
{
    QListWidgetItem* item = stockList_->currentItem();
    if (!item) return;
    const auto stock = cnn_.selectOne(QStringLiteral("SELECT UnitsOfMeasure, LabelHeight, LabelWidth, NumberAcross, "
                                                     "NumberDown, Width, Height FROM LabelDefinitions WHERE LabelID = ?"),
                                      {item->data(Qt::UserRole)});
    if (!stock) return;
    const long units = stock->value(0).toInt();
    labelHeightBox_->setText(LabelTexts::stockLength(stock->value(1).toDouble(), units));
    labelWidthBox_->setText(LabelTexts::stockLength(stock->value(2).toDouble(), units));
    paperSizeBox_->setText(LabelTexts::sheetSize(stock->value(5).toDouble(), stock->value(6).toDouble(), units));
    const auto limit = [](QSpinBox* field, long count) {
        // The old value is read before setRange(), which would clamp it first and hide it from
        // startWithinLimit. A count of 10 gives a range of 1 to 10, and a count of 0 gives 1 to 1.
        const long kept = LabelTexts::startWithinLimit(field->value(), count);
        field->setRange(1, int(std::max(1L, count)));
        field->setValue(int(kept));
    };
    // Rows are bounded by NumberDown and columns by NumberAcross, which the query returns in the
    // opposite order.
    limit(startRow_, stock->value(4).toInt());
    limit(startColumn_, stock->value(3).toInt());
}

// Reached from a row change outside a fill and after a manufacturer change. Without a current row,
// as for a manufacturer with no stocks, or without a setup, nothing is stored and the setup keeps
// its label.
void frmMergeList::stockChosenByUser()
{
    QListWidgetItem* item = stockList_->currentItem();
    if (!item || !setupId_) return;
    store_.storeLabelStock(setupId_, long(item->data(Qt::UserRole).toLongLong()));
}

} // namespace tavrin
