#include "frmTablesAssign.h"
#include "NewRow.h"

#include "AppContext.h"
#include "BusyCursor.h"
#include "FieldWidth.h"
#include "GridLook.h"
#include "NameViews.h"
#include "PartyLists.h"
#include "SaveOnLeave.h"
#include "TablesGridView.h"
#include "TitleBand.h"
#include "TreeMirror.h"
#include "frmViewOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <array>

namespace tavrin {

namespace {

QLineEdit* countBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    // A count asks for the room of four digits, which leaves the guests' trees the rest.
    box->setMaximumWidth(fieldWidthFor(*box, QStringLiteral("0000")));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

// The two trees side by side. Each is given room for the widest ordinary name of either tree,
// the same whichever tree a guest stands in so that the layout stays put as guests move, with
// what the tree puts beside it: the seated tree's seat numbers, and the scroll bar of a crowded
// tree. Short of that room, each tree keeps its own ordinary names whole before the other gets
// more; spare room is shared alike. A longer name ends in "…". The user may set the share by
// dragging the handle.
class GuestTreesSplitter : public QSplitter {
public:
    explicit GuestTreesSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
    {
        setChildrenCollapsible(false);
        connect(this, &QSplitter::splitterMoved, this, [this] { userShare_ = true; });
    }

    void addTree(NameTree* tree)
    {
        addWidget(tree);
        // A tree that comes to scroll needs the room of its scroll bar.
        connect(tree->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { share(); });
    }

    // Room for both trees, each as if it scrolled.
    QSize sizeHint() const override
    {
        int wide = handleWidth();
        for (int i = 0; i < count(); ++i) {
            wide += treeAt(i)->widthFor(names()) + (scrolls(*treeAt(i)) ? 0 : treeAt(i)->verticalScrollBar()->sizeHint().width());
        }
        return QSize(wide, QSplitter::sizeHint().height()).expandedTo(minimumSizeHint());
    }

protected:
    bool event(QEvent* event) override
    {
        const bool done = QSplitter::event(event);
        if (event->type() == QEvent::LayoutRequest) share();
        return done;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QSplitter::resizeEvent(event);
        share();
    }

private:
    const NameTree* treeAt(int i) const { return static_cast<const NameTree*>(widget(i)); }

    static bool scrolls(const NameTree& tree) { return tree.verticalScrollBar()->maximum() > tree.verticalScrollBar()->minimum(); }

    int names() const
    {
        int widest = 0;
        for (int i = 0; i < count(); ++i) widest = std::max(widest, treeAt(i)->widestOrdinaryName());
        return widest;
    }

    void share()
    {
        if (userShare_ || count() != 2) return;
        const int room = width() - handleWidth();
        // Each tree first gets what its own ordinary names need, then what the widest ordinary
        // name of either would, so that a guest moved across reads as before; the rest is halved.
        const int names = this->names();
        const std::array own{treeAt(0)->widthFor(treeAt(0)->widestOrdinaryName()),
                             treeAt(1)->widthFor(treeAt(1)->widestOrdinaryName())};
        const std::array wide{treeAt(0)->widthFor(names), treeAt(1)->widthFor(names)};
        int unseated = wide[0] + (room - wide[0] - wide[1]) / 2;
        if (room < own[0] + own[1]) {
            unseated = int(qint64(room) * own[0] / std::max(1, own[0] + own[1]));   // short alike
        } else if (room < wide[0] + wide[1]) {
            const std::array more{wide[0] - own[0], wide[1] - own[1]};
            unseated = own[0] + int(qint64(room - own[0] - own[1]) * more[0] / std::max(1, more[0] + more[1]));
        }
        unseated = std::clamp(unseated, 1, std::max(1, room - 1));
        if (sizes() != QList<int>{unseated, room - unseated}) setSizes({unseated, room - unseated});
    }

    bool userShare_ = false;
};

} // namespace

frmTablesAssign::frmTablesAssign(QWidget* parent) : Screen(QStringLiteral("frmTablesAssign"), parent)
{
    buildLayout();
    mirrors_[0] = std::make_unique<TreeMirror>(board_.unseated(), tvwGuests_[0]);
    mirrors_[1] = std::make_unique<TreeMirror>(board_.seated(), tvwGuests_[1]);
    vsfTables_->setModel(&board_.grid());
    vsfTables_->setColumnHidden(TablesGridModel::TableID, true);
    // The counts are as wide as their headings; the names take the rest of the grid.
    vsfTables_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vsfTables_->horizontalHeader()->setSectionResizeMode(TablesGridModel::TableName, QHeaderView::Stretch);
    GridLook::showWholeOnHover(*vsfTables_);

    board_.onCountsChanged = [this] { showCounts(); };
    board_.onCurrentRowChanged = [this](int row) { followCurrentRow(row); };
    connect(vsfTables_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridRowChanged(current.isValid() ? current.row() + 1 : 0); });
    connect(cboParties_, &QComboBox::activated, this, &frmTablesAssign::partyChosen);
    connect(cboHighlight_, &QComboBox::activated, this, [this](int index) { board_.chooseHighlight(index); });
    for (int i = 0; i < 2; ++i) {
        tvwGuests_[i]->viewport()->installEventFilter(this);
        connect(tvwGuests_[i], &QTreeWidget::itemClicked, this, [this, i](QTreeWidgetItem* item) {
            drag_.nodeClick(i, item->data(0, Qt::UserRole).toString());
        });
    }
}

frmTablesAssign::~frmTablesAssign()
{
    // The trees go with the widgets; the mirrors must stop listening first.
    mirrors_[0].reset();
    mirrors_[1].reset();
}

void frmTablesAssign::buildLayout()
{
    auto* grid = new QGridLayout(this);
    cboParties_ = new QComboBox;
    cboParties_->setObjectName(QStringLiteral("cboParties"));
    auto* band = new TitleBand(QStringLiteral("Table Assignments for:"), cboParties_, this);
    connect(band, &TitleBand::optionsClicked, this, &frmTablesAssign::ViewOptions);
    grid->addWidget(band, 0, 0, 1, 2);

    auto* left = new QGridLayout;
    cboHighlight_ = new QComboBox(this);
    cboHighlight_->setObjectName(QStringLiteral("cboHighlight"));
    left->addWidget(new QLabel(QStringLiteral("Highlight:"), this), 0, 0);
    left->addWidget(cboHighlight_, 0, 1);
    txtNumGuests_ = countBox(this, "txtNumGuests");
    auto* guestsLabel = new QLabel(QStringLiteral("Total Number of Guests:"), this);
    guestsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    left->addWidget(guestsLabel, 1, 0);
    left->addWidget(txtNumGuests_, 1, 1);

    auto* summary = new QGroupBox(QStringLiteral("Table Summary"), this);
    summary->setObjectName(QStringLiteral("vseTableSummary"));
    auto* summaryGrid = new QGridLayout(summary);
    txtNumTables_ = countBox(summary, "txtNumTables");
    txtNumSeats_ = countBox(summary, "txtNumSeats");
    txtNumAvailableSeats_ = countBox(summary, "txtNumAvailableSeats");
    const char* captions[] = {"# of Tables:", "# of Seats:", "# Available\nSeats:"};
    QLineEdit* boxes[] = {txtNumTables_, txtNumSeats_, txtNumAvailableSeats_};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), summary);
        caption->setAlignment(i == 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignBottom);
        summaryGrid->addWidget(caption, 0, i);
        summaryGrid->addWidget(boxes[i], 1, i);
    }
    vsfTables_ = new TablesGridView(summary);
    vsfTables_->setObjectName(QStringLiteral("vsfTables"));
    summaryGrid->addWidget(vsfTables_, 2, 0, 1, 3);
    left->addWidget(summary, 2, 0, 1, 2);
    grid->addLayout(left, 1, 0);

    auto* trees = new GuestTreesSplitter(this);
    for (int i = 0; i < 2; ++i) {
        auto* tree = new NameTree(trees);
        tvwGuests_[i] = tree;
        tvwGuests_[i]->setObjectName(i == 0 ? QStringLiteral("tvwGuests0") : QStringLiteral("tvwGuests1"));
        tvwGuests_[i]->setHeaderHidden(true);
        // A seat's guest stands three levels deep: narrower steps leave the names their room.
        tvwGuests_[i]->setIndentation(tvwGuests_[i]->fontMetrics().averageCharWidth() * 2);
        tvwGuests_[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        // A seat's number before its guest's name tells no guests apart.
        if (i == 1) tree->setNameLabel(QRegularExpression(QStringLiteral("\\d+:")));
        trees->addTree(tree);
        trees->setStretchFactor(i, 1);
    }
    grid->addWidget(trees, 1, 1);
    grid->setRowStretch(1, 1);
    // The tables grid keeps what its ordinary names and counts need; the trees take the rest.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);

    dragImage_ = new QLabel(this);
    dragImage_->setObjectName(QStringLiteral("dragImage"));
    dragImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragImage_->hide();
}

void frmTablesAssign::firstShown() { loadScreen(); }

void frmTablesAssign::loadScreen()
{
    const BusyCursor busy;
    board_.setShell(shell());
    FillPartyCombo(cboParties_, 2);   // its choice runs the party change
    showPartyTools(cboParties_->count() > 0);
    const int header = vsfTables_->horizontalHeader()->height();
    vsfTables_->verticalHeader()->setFixedWidth(header);
}

void frmTablesAssign::showPartyTools(bool parties)
{
    if (!shell()) return;
    if (parties) {
        shell()->EnableTool(QStringLiteral("btnAdd"));
        return;
    }
    shell()->DisableTool(QStringLiteral("btnAdd"));
    shell()->DisableTool(QStringLiteral("btnDelete"));
}

void frmTablesAssign::partyChosen(int index)
{
    if (!vsfTables_->commitOpenEditor()) return;
    const long previous = board_.loadedPartyId();
    if (index < 0) {
        board_.showNoParty();
        return;
    }
    const long partyId = long(cboParties_->itemData(index).toLongLong());
    AppContext& ctx = AppContext::current();
    const long eventBefore = ctx.EventID();
    const QString partyBefore = ctx.CurrentParty();
    ctx.setEventID(partyId);
    ctx.setCurrentParty(cboParties_->itemText(index));
    const BusyCursor busy;
    if (!board_.changeParty(partyId)) {
        // The plan on show could not be written: stay with it.
        ctx.setEventID(eventBefore);
        ctx.setCurrentParty(partyBefore);
        const QSignalBlocker quiet(cboParties_);
        cboParties_->setCurrentIndex(cboParties_->findData(qlonglong(previous)));
        return;
    }
    drag_.reset();   // the drag's source belonged to the plan just written
    showHighlightList();
    showCounts();
}

void frmTablesAssign::showHighlightList()
{
    const QSignalBlocker quiet(cboHighlight_);
    cboHighlight_->clear();
    for (const auto& entry : board_.highlightEntries()) cboHighlight_->addItem(entry.text, entry.data);
    cboHighlight_->setCurrentIndex(board_.highlightIndex());
}

void frmTablesAssign::showCounts()
{
    txtNumGuests_->setText(board_.numGuests());
    txtNumTables_->setText(board_.numTables());
    txtNumSeats_->setText(board_.numSeats());
    txtNumAvailableSeats_->setText(board_.numAvailableSeats());
}

void frmTablesAssign::followCurrentRow(int row)
{
    if (followingRow_) return;
    followingRow_ = true;
    if (row > 0) vsfTables_->setCurrentIndex(board_.grid().index(row - 1, TablesGridModel::TableName));
    else vsfTables_->selectionModel()->clearCurrentIndex();
    followingRow_ = false;
}

void frmTablesAssign::gridRowChanged(int row)
{
    if (followingRow_) return;
    followingRow_ = true;
    board_.setCurrentRow(row);
    followingRow_ = false;
    // Only the user's moves in the grid select the table in the seated tree.
    if (row > 0 && vsfTables_->hasFocus())
        if (TreeNode* n = board_.seated().node(tableKey(board_.rows()[size_t(row - 1)].tableId))) board_.seated().select(n);
}

bool frmTablesAssign::commitEdits() { return vsfTables_->commitOpenEditor() && SaveOnLeave::commitFocused(this); }

bool frmTablesAssign::commitPending() { return commitEdits() && board_.savePlan(); }

bool frmTablesAssign::commitClosing()
{
    if (!commitEdits()) return false;
    if (board_.savePlan()) return true;
    // While the cause lasts (a read-only or locked database) the plan can never be saved, and
    // the program could only be killed: the user may give the plan up instead.
    return SaveOnLeave::closeWithoutSaving(QStringLiteral("seating plan"));
}

void frmTablesAssign::AddTable()
{
    if (!vsfTables_->commitOpenEditor()) return;
    const size_t before = board_.rows().size();
    board_.AddTable();
    showCounts();
    if (board_.rows().size() == before) return;
    // The name and the seats typed next go into the new table; Esc before then takes it back.
    const long tableId = board_.rows().back().tableId;
    enterNewRow(vsfTables_, board_.grid().index(int(before), TablesGridModel::TableName), [this, tableId] {
        const int row = board_.rowOfTable(tableId);
        if (row == 0) return;
        board_.setCurrentRow(row);
        DeleteTable();
    });
}

void frmTablesAssign::DeleteTable()
{
    board_.DeleteTable();
    showCounts();
}

void frmTablesAssign::ViewOptions()
{
    if (!frmViewOptions::SetOptions(2, this)) return;
    FillPartyCombo(cboParties_, 2);
    const bool parties = cboParties_->count() > 0;
    showPartyTools(parties);
    // The plan stays in memory and is written when the screen is left.
    if (!parties) board_.showNoParty();
}

// ---- the manual drag

int frmTablesAssign::treeUnder(const QPoint& globalPos) const
{
    for (int i = 0; i < 2; ++i) {
        QWidget* viewport = tvwGuests_[i]->viewport();
        if (viewport->rect().contains(viewport->mapFromGlobal(globalPos))) return i;
    }
    return -1;
}

void frmTablesAssign::showDragImage(int tree, const QPoint& globalPos)
{
    if (dragImage_->isHidden()) {
        QTreeWidgetItem* item = tvwGuests_[tree]->currentItem();
        if (!item) return;
        const QRect rect = tvwGuests_[tree]->visualItemRect(item);
        dragImage_->setPixmap(tvwGuests_[tree]->viewport()->grab(rect));
        dragImage_->adjustSize();
        dragImage_->show();
        dragImage_->raise();
    }
    dragImage_->move(mapFromGlobal(globalPos) + QPoint(8, 8));
}

void frmTablesAssign::endMouseDrag()
{
    mouseDragging_ = false;
    dragImage_->hide();
}

bool frmTablesAssign::treeMouse(int tree, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        endMouseDrag();
        drag_.press(tree, mirrors_[tree]->keyAt(mouse->position().toPoint()));
        return false;
    case QEvent::MouseMove:
        if (mouse->buttons() == Qt::NoButton) return false;
        if (!mouseDragging_) {
            mouseDragging_ = drag_.move(tree, mouse->buttons() == Qt::LeftButton);
            if (!mouseDragging_) return false;
        }
        showDragImage(tree, global);
        for (int i = 0; i < 2; ++i) {
            QWidget* viewport = tvwGuests_[i]->viewport();
            const QPoint local = viewport->mapFromGlobal(global);
            drag_.over(i, viewport->rect().contains(local) ? mirrors_[i]->keyAt(local) : QString());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (!mouseDragging_) return false;
        endMouseDrag();
        if (const int target = treeUnder(global); target >= 0) drag_.drop(target);
        showCounts();
        return true;
    default:
        return false;
    }
}

bool frmTablesAssign::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i)
        if (watched == tvwGuests_[i]->viewport()) {
            const QEvent::Type t = event->type();
            if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease) return treeMouse(i, event);
        }
    return Screen::eventFilter(watched, event);
}

} // namespace tavrin
