// The card tracker's controls: title bar, occasion list, category, send-to boxes, the mailing
// date command, the grid and the totals panel.
#include "NameViews.h"
#include "CardScreenParts.h"
#include "DateField.h"
#include "GridColumn.h"
#include "MailingDateDelegate.h"
#include "NameOrder.h"
#include "RecordGridModel.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "Twips.h"
#include "frmCardManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin {

namespace {
// A heading click sorts texts as every list of names is sorted; dates and figures by value.
class NameSortedRows : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Compares two cells for a heading sort. Only a pair of texts uses the name order; a pair with
    // a null or any other type falls through to Qt's comparison by value.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        // The sort role is set to Qt::EditRole in buildLayout, so the underlying values are
        // compared and not their display text.
        const QVariant a = left.data(sortRole()), b = right.data(sortRole());
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) return nameBefore(a.toString(), b.toString());
        return QSortFilterProxyModel::lessThan(left, right);
    }
};

// The grid's columns, found by their keys; widths in twips.
struct TrackerColumn {
    GridColumn column;
    int twips;
};

// List order is the order on screen. The keys are what the rest of the screen uses to find a
// column, so renaming SendACard or DateMailed here means changing SetDateMailed as well.
QList<TrackerColumn> trackerColumns()
{
    // The last argument names the database column where it differs from the key: SendACard is
    // written to SendCard, and RcvdCard to ReceivedCard.
    auto column = [](const char* key, const char* heading, ValueKind kind, bool writable, const char* stored = "") {
        GridColumn c;
        c.name = QLatin1String(key);
        c.header = QLatin1String(heading);
        c.kind = kind;
        c.writable = writable;
        c.column = QLatin1String(stored);
        return c;
    };
    // Hidden but still part of the list, so list positions, model columns and grid sections keep
    // the same numbers.
    GridColumn groupId = column("GroupID", "GroupID", ValueKind::Int, false);
    groupId.hidden = true;
    return {{groupId, 960},
            {column("FamilyName", "Family Name", ValueKind::Text, false), 1905},
            {column("SendACard", "Send A Card", ValueKind::Bool, true, "SendCard"), 1095},
            {column("DateMailed", "Date Mailed", ValueKind::Date, true), 960},
            {column("RcvdCard", "Rcvd. Card", ValueKind::Bool, true, "ReceivedCard"), 975},
            {column("SentCardLastYear", "Sent Card Last Year", ValueKind::Bool, false), 1590},
            {column("RcvdCardLastYear", "Rcvd. Card Last Year", ValueKind::Bool, false), 1080}};
}

} // namespace

// Creates each control and stores its pointer in the members, which are null until then. The
// constructor runs it once, before anything loads. Parents own the widgets, so nothing is deleted
// by hand.
void frmCardManager::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    auto* band = new TitleBand(QStringLiteral("Holiday Card Manager"), nullptr, this);
    lblViewOptions_ = band->optionsLink();
    connect(band, &TitleBand::optionsClicked, this, &frmCardManager::ViewOptions);
    outer->addWidget(band);

    // Holds everything below the title bar. setControlsEnabled switches this widget's children,
    // which leaves the options link in the title bar out of reach.
    szrBackground_ = new QWidget(this);
    szrBackground_->setObjectName(QStringLiteral("szrBackground"));
    auto* grid = new QGridLayout(szrBackground_);
    outer->addWidget(szrBackground_, 1);

    grid->addWidget(new QLabel(QStringLiteral("Holiday Card Occasions:"), szrBackground_), 0, 0);
    lstOccasions_ = new NameList(szrBackground_);
    lstOccasions_->setObjectName(QStringLiteral("lstOccasions"));
    // Fires for mouse, keyboard and program changes alike, so an occasion added and selected from
    // code loads too. The lambda takes only the new item, which may be null.
    connect(lstOccasions_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { occasionChosen(item); });
    // Spans six rows from row 1, so the list runs down beside the boxes, the grid and the totals.
    grid->addWidget(lstOccasions_, 1, 0, 6, 1);

    grid->addWidget(new QLabel(QStringLiteral("Show Category:"), szrBackground_), 0, 1);
    cboCategory_ = new QComboBox(szrBackground_);
    cboCategory_->setObjectName(QStringLiteral("cboCategory"));
    // This signal reports a choice by the user and not a change of index made in code, so
    // refilling the box does not load the tracker.
    connect(cboCategory_, &QComboBox::activated, this, [this] { LoadCardTracker(); });
    grid->addWidget(cboCategory_, 1, 1);

    const QStringList captions{QStringLiteral("Send a card to everyone"),
                               QStringLiteral("Send a card to those I sent cards to last year"),
                               QStringLiteral("Send a card to those who sent me a card last year")};
    // The index has a fixed meaning that sendClicked and shownBoxes rely on: 0 is everyone, 1 is
    // those sent to last year, 2 is those received from. Reordering the captions would attach them
    // to the wrong rules.
    for (int i = 0; i < 3; ++i) {
        chkSend_[i] = new QCheckBox(captions[i], szrBackground_);
        chkSend_[i]->setObjectName(QStringLiteral("chkSend%1").arg(i));
        // The user's clicks only: showing the stored boxes never applies the rules.
        connect(chkSend_[i], &QCheckBox::clicked, this, [this, i] { sendClicked(i); });
        grid->addWidget(chkSend_[i], i, 2, 1, 3);
    }
    lblDateMailed_ = new QLabel(QStringLiteral("Set Date Mailed to:"), szrBackground_);
    lblDateMailed_->setObjectName(QStringLiteral("lblDateMailed"));
    grid->addWidget(lblDateMailed_, 3, 2);
    dtmDateMailed_ = new DateField(szrBackground_);
    dtmDateMailed_->setObjectName(QStringLiteral("dtmDateMailed"));
    lblDateMailed_->setBuddy(dtmDateMailed_);
    grid->addWidget(dtmDateMailed_, 3, 3);
    cmdButton_ = new QPushButton(QStringLiteral("Go!"), szrBackground_);
    cmdButton_->setObjectName(QStringLiteral("cmdButton"));
    connect(cmdButton_, &QPushButton::clicked, this, [this] { SetDateMailed(); });
    grid->addWidget(cmdButton_, 3, 4);

    // Shares cnn_ with the screen, so the cell writes made by SetDateMailed fall inside the
    // transaction opened there.
    model_ = new RecordGridModel(cnn_, this);
    // Edits update PartyDetails, with PartyGroupID as the key that finds the row.
    model_->setUpdateTable(QStringLiteral("PartyDetails"), {QStringLiteral("PartyGroupID")});
    const QList<TrackerColumn> columns = trackerColumns();
    QList<GridColumn> gridColumns;
    for (const TrackerColumn& c : columns) gridColumns.append(c.column);
    // Must come before the columnIndex lookup below, which searches these columns by key.
    model_->setColumns(gridColumns);
    model_->setShadeReadOnly(true);
    model_->setErrorPlace(QStringLiteral("grdCardTracker_ValidateEdit"));
    sorted_ = new NameSortedRows(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(Qt::EditRole);
    // Rows stay where they are while they are edited; a heading click sorts them.
    sorted_->setDynamicSortFilter(false);

    grdCardTracker_ = new QTableView(szrBackground_);
    grdCardTracker_->setObjectName(QStringLiteral("grdCardTracker"));
    // The header sections and the selection model come from the model, so this goes before the
    // widths are set.
    grdCardTracker_->setModel(sorted_);
    // SetDateMailed asks for selectedRows, which returns only rows selected across their whole
    // width.
    grdCardTracker_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCardTracker_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A single click is left out, so building a selection of several rows does not open an editor.
    grdCardTracker_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed);
    // The column is looked up by key, and the proxy keeps the model's column numbers. A view does
    // not own its delegates, so the screen is made the parent.
    grdCardTracker_->setItemDelegateForColumn(model_->columnIndex(QStringLiteral("DateMailed")), new MailingDateDelegate(this));
    grdCardTracker_->verticalHeader()->hide();
    grdCardTracker_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = grdCardTracker_->horizontalHeader();
    // Enabling sorting sorts at once by the indicator. Section -1 clears it first, so the grid
    // opens in the query's order and keepSortOrder sees that no heading was chosen.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    grdCardTracker_->setSortingEnabled(true);
    // The user may widen a column; the others then share what it leaves.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // At least the designed width, and wide enough for the heading and a date.
    const int dateWidth = grdCardTracker_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12;
    // Takes the largest of the widths that apply. If the design gives 64 pixels, the heading needs
    // 70 and a date 78, the date column gets 78, while a column of another kind gets 70.
    for (int c = 0; c < columns.size(); ++c) {
        int width = std::max(columns[c].twips / kTwipsPerPixel, header->sectionSizeHint(c));
        if (columns[c].column.kind == ValueKind::Date) width = std::max(width, dateWidth);
        grdCardTracker_->setColumnWidth(c, width);
        grdCardTracker_->setColumnHidden(c, columns[c].column.hidden);
    }
    // Row height follows the font with 8 pixels to spare; the fixed resize mode above keeps the
    // user from changing it.
    grdCardTracker_->verticalHeader()->setDefaultSectionSize(grdCardTracker_->fontMetrics().height() + 8);
    grid->addWidget(grdCardTracker_, 4, 1, 1, 4);

    auto* szrTotals = new QFrame(szrBackground_);
    szrTotals->setObjectName(QStringLiteral("szrTotals"));
    szrTotals->setFrameShape(QFrame::StyledPanel);
    auto* totals = new QGridLayout(szrTotals);
    // Same order as the values array in ShowTotals, which fills the labels by index.
    const QStringList totalNames{QStringLiteral("# Families"), QStringLiteral("Total Cards"), QStringLiteral("Cards Sent"),
                                 QStringLiteral("Cards To Send"), QStringLiteral("Cards Received")};
    for (int i = 0; i < 5; ++i) {
        // Escaped because the label is rich text: a character such as & in a caption must be shown
        // and not read as markup.
        lblTotalName_[i] = new QLabel(QStringLiteral("<u>%1</u>").arg(totalNames[i].toHtmlEscaped()), szrTotals);
        lblTotalName_[i]->setObjectName(QStringLiteral("lblTotalName%1").arg(i));
        lblTotalName_[i]->setAlignment(Qt::AlignCenter);
        lblValue_[i] = new QLabel(QStringLiteral("0"), szrTotals);
        lblValue_[i]->setObjectName(QStringLiteral("lblValue%1").arg(i));
        lblValue_[i]->setAlignment(Qt::AlignCenter);
        totals->addWidget(lblTotalName_[i], 0, i);
        totals->addWidget(lblValue_[i], 1, i);
    }
    grid->addWidget(szrTotals, 5, 1, 1, 4);
    // Row 4 holds the grid, so extra height goes to it and not to the controls above or the totals
    // below.
    grid->setRowStretch(4, 1);
    // Extra width is shared equally between the occasion list in column 0 and column 2, which the
    // send-to boxes and the grid span.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

} // namespace tavrin
