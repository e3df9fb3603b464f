// The occasions screen's controls: title bar, list, card fields, history and picture panels.
#include "AspectPicture.h"
#include "CardScreenParts.h"
#include "DateField.h"
#include "ListStepKeys.h"
#include "NameViews.h"
#include "NumberFields.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "frmCards.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// A field with its caption above it, as the screen lays them out.
QWidget* captioned(const QString& caption, QWidget* field, QWidget* parent)
{
    // The field arrives as a child of the grid's panel, but adding it to this layout makes the box
    // its parent. Callers therefore place only the returned box in the grid; placing the field
    // itself would pull it away from its caption.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    // The box adds no margins of its own, so the grid's spacing alone separates neighbouring
    // fields.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* label = new QLabel(caption, box);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return box;
}

QComboBox* textCombo(const QString& name, QWidget* parent)
{
    // Used as a text box: its list stays empty.
    auto* combo = new QComboBox(parent);
    // Callers pass the object name here, since the combo is created inside this helper.
    combo->setObjectName(name);
    // Must come before setCompleter: the line edit that holds the completer exists only once the
    // combo is editable.
    combo->setEditable(true);
    // Pressing Enter would otherwise add the typed text to the list, which is meant to stay empty.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo gets a completer by default; removing it leaves the typed text exactly as
    // entered.
    combo->setCompleter(nullptr);
    return combo;
}
} // namespace

void frmCards::buildLayout()
{
    // Runs once, from the constructor, and sets the widget pointers the rest of the class uses
    // without null checks. The title band sits on top; below it a grid of six columns holds the
    // list in column 0, the card fields in columns 1 to 4 and the picture in column 5.
    auto* outer = new QVBoxLayout(this);
    auto* band = new TitleBand(QStringLiteral("Holiday Card Occasions"), nullptr, this);
    // The link belongs to the band; the pointer is kept so that LoadOccasions can enable it.
    lblViewOptions_ = band->optionsLink();
    connect(band, &TitleBand::optionsClicked, this, &frmCards::ViewOptions);
    outer->addWidget(band);

    szrBackground_ = new QWidget(this);
    szrBackground_->setObjectName(QStringLiteral("szrBackground"));
    auto* grid = new QGridLayout(szrBackground_);
    // Stretch 1 gives spare height to the panel, while the title band keeps its own.
    outer->addWidget(szrBackground_, 1);

    lstOccasions_ = new NameList(szrBackground_);
    lstOccasions_->setObjectName(QStringLiteral("lstOccasions"));
    lstOccasions_->setToolTip(QStringLiteral("Holiday Card Occasions (Alt + Up/Down)"));
    SaveOnLeave::guardSwitch(lstOccasions_);
    // The signal also carries the previous item, which the lambda drops. selectAndShow blocks this
    // signal and calls showOccasion itself.
    connect(lstOccasions_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { showOccasion(item); });
    installListStepKeys(this, lstOccasions_);
    // The last four numbers are row, column, row span and column span: from row 0, column 0, the
    // list covers all six rows.
    grid->addWidget(captioned(QStringLiteral("Holiday Card Occasions:"), lstOccasions_, szrBackground_), 0, 0, 6, 1);

    txtOccasion_ = new QLineEdit(szrBackground_);
    txtOccasion_->setObjectName(QStringLiteral("txtOccasion"));
    // The limit cuts text set by code as well as typed text.
    txtOccasion_->setMaxLength(50);
    grid->addWidget(captioned(QStringLiteral("Occasion Name:"), txtOccasion_, szrBackground_), 0, 1, 1, 2);
    dtmOccasionDate_ = new DateField(szrBackground_);
    dtmOccasionDate_->setObjectName(QStringLiteral("dtmOccasionDate"));
    grid->addWidget(captioned(QStringLiteral("Date:"), dtmOccasionDate_, szrBackground_), 0, 3, 1, 2);

    txtCardDescription_ = new QLineEdit(szrBackground_);
    txtCardDescription_->setObjectName(QStringLiteral("txtCardDescription"));
    grid->addWidget(captioned(QStringLiteral("Card Description:"), txtCardDescription_, szrBackground_), 1, 1, 1, 4);

    cboStore_ = textCombo(QStringLiteral("cboStore"), szrBackground_);
    grid->addWidget(captioned(QStringLiteral("Store:"), cboStore_, szrBackground_), 2, 1, 1, 2);
    lngQty_ = new IntField(szrBackground_);
    lngQty_->setObjectName(QStringLiteral("lngQty"));
    grid->addWidget(captioned(QStringLiteral("Qty. Purchased"), lngQty_, szrBackground_), 2, 3);
    cncCost_ = new MoneyField(szrBackground_);
    cncCost_->setObjectName(QStringLiteral("cncCost"));
    grid->addWidget(captioned(QStringLiteral("Cost"), cncCost_, szrBackground_), 2, 4);

    cboWEBSite_ = textCombo(QStringLiteral("cboWEBSite"), szrBackground_);
    // Fires for typing and for setEditText alike, so the Internet tool follows the text in the box
    // before it is saved.
    connect(cboWEBSite_, &QComboBox::editTextChanged, this, [this] { updateInternetTool(); });
    grid->addWidget(captioned(QStringLiteral("WEB Site:"), cboWEBSite_, szrBackground_), 3, 1, 1, 4);

    auto* szrCardSummary = new QGroupBox(QStringLiteral("Holiday Card Summary for Occasion"), szrBackground_);
    szrCardSummary->setObjectName(QStringLiteral("szrCardSummary"));
    auto* summary = new QVBoxLayout(szrCardSummary);
    // Starts without rows; ShowHistory sets their number. The four columns must match, in order,
    // the four cells it builds per line: date, total, sent, received.
    grdHistory_ = new QTableWidget(0, 4, szrCardSummary);
    grdHistory_->setObjectName(QStringLiteral("grdHistory"));
    grdHistory_->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Total"), QStringLiteral("# Sent"),
                                            QStringLiteral("# Rcvd.")});
    grdHistory_->verticalHeader()->hide();
    // The grid only displays figures read from the store, so editing and selection are both
    // switched off.
    grdHistory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistory_->setSelectionMode(QAbstractItemView::NoSelection);
    summary->addWidget(grdHistory_);
    grid->addWidget(szrCardSummary, 4, 1, 1, 4);

    szrContactPicBackGround_ = new QGroupBox(QStringLiteral("Scanned Image of Card"), szrBackground_);
    szrContactPicBackGround_->setObjectName(QStringLiteral("szrContactPicBackGround"));
    szrContactPicBackGround_->setToolTip(QStringLiteral("Add Contact Picture"));
    auto* pictureBox = new QGridLayout(szrContactPicBackGround_);
    // Held through a QLabel pointer, so the class header need not know AspectPicture.
    szrCardPic_ = new AspectPicture(szrContactPicBackGround_);
    szrCardPic_->setObjectName(QStringLiteral("szrCardPic"));
    szrCardPic_->setMinimumSize(274, 266);
    szrCardPic_->setFrameShape(QFrame::StyledPanel);
    szrCardPic_->setAlignment(Qt::AlignCenter);
    pictureBox->addWidget(szrCardPic_, 0, 0, 1, 2);
    lblPicAdd_ = makeLink(QStringLiteral("Add"), QStringLiteral("lblPicAdd"), szrContactPicBackGround_);
    lblPicClear_ = makeLink(QStringLiteral("Clear"), QStringLiteral("lblPicClear"), szrContactPicBackGround_);
    // Both links need the screen's event filter, which turns a mouse release into addPicture or
    // clearPicture.
    for (QLabel* link : {lblPicAdd_, lblPicClear_}) {
        link->installEventFilter(this);
        SaveOnLeave::guardSwitch(link);
    }
    pictureBox->addWidget(lblPicAdd_, 1, 0);
    pictureBox->addWidget(lblPicClear_, 1, 1);
    // Spans rows 0 to 4 only, which leaves row 5 free for the notes to run beneath the picture.
    grid->addWidget(szrContactPicBackGround_, 0, 5, 5, 1);

    txtNote_ = new QPlainTextEdit(szrBackground_);
    txtNote_->setObjectName(QStringLiteral("txtNote"));
    txtNote_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(captioned(QStringLiteral("Notes:"), txtNote_, szrBackground_), 5, 1, 1, 5);
    // Only the notes row stretches, so extra window height goes there instead of spreading the
    // single-line fields apart.
    grid->setRowStretch(5, 1);
    // The occasions' list takes the width its names ask for; the fields share the rest.
    grid->setColumnStretch(0, 0);
    // Equal shares for columns 1 to 5: a field spanning two columns, such as the name, gets about
    // twice the share of the quantity.
    for (int c = 1; c <= 5; ++c) grid->setColumnStretch(c, 1);
}

} // namespace tavrin
