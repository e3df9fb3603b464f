// The RSVP screen's controls: title band, the category and household lists, the reply box and
// guest grid with the tab pages below, and the two totals boxes.
#include "NameViews.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "UserTextLabel.h"
#include "frmRSVPs.h"

#include <QSplitter>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A totals heading, which shows the category chosen.
QLabel* heading(QWidget* parent, const QString& name)
{
    // Shared by both totals boxes, so the two headings differ only in their parent frame and
    // object name.
    auto* label = new UserTextLabel(1, parent);
    label->setText(QStringLiteral("For:"));
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    // The label's own font is copied and only its weight changed, so the heading keeps the family
    // and size set for the screen.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// Fills the control members that the rest of the class uses, so it must run before any method that
// touches them. Widgets made without a parent here, such as the captions in the totals boxes, get
// one when they are added to a layout already installed on a frame.
void frmRSVPs::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    cboParties_ = new QComboBox;
    cboParties_->setObjectName(QStringLiteral("cboParties"));
    titleBand_ = new TitleBand(QStringLiteral("RSVPs for:"), cboParties_, this);
    outer->addWidget(titleBand_);

    // Both layouts are handed to namesBeside while still empty and are filled afterwards through
    // these pointers.
    auto* left = new QVBoxLayout;
    auto* body = new QHBoxLayout;
    outer->addWidget(namesBeside(left, body, this), 1);
    left->addWidget(new QLabel(QStringLiteral("Show by Category:"), this));
    cboShowCtgry_ = new QComboBox(this);
    cboShowCtgry_->setObjectName(QStringLiteral("cboShowCtgry"));
    left->addWidget(cboShowCtgry_);
    left->addWidget(new QLabel(QStringLiteral("Invitees:"), this));
    lstInvitees_ = new NameList(this);
    lstInvitees_->setObjectName(QStringLiteral("lstInvitees"));
    // The stretch of 1 gives the list the spare height of the column, so the captions and the
    // category box keep their natural size.
    left->addWidget(lstInvitees_, 1);

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("RSVP Information for..."), this));
    // A household of long names wraps rather than widening the window past the screen.
    lblInvitees_ = new UserTextLabel(UserTextLabel::kNameLines, this);
    lblInvitees_->setObjectName(QStringLiteral("lblInvitees"));
    lblInvitees_->setFrameShape(QFrame::Box);
    middle->addWidget(lblInvitees_);
    chkRSVP_ = new QCheckBox(QStringLiteral("RSVP Received?"), this);
    chkRSVP_->setObjectName(QStringLiteral("chkRSVP"));
    middle->addWidget(chkRSVP_);
    vsfRSVPDetail_ = new QTableView(this);
    vsfRSVPDetail_->setObjectName(QStringLiteral("vsfRSVPDetail"));
    vsfRSVPDetail_->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers include a change of current cell, so a click or an arrow key opens a cell's
    // editor without a double click.
    vsfRSVPDetail_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // A household of many guests takes no room from the columns, which stand where they stood.
    vsfRSVPDetail_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    middle->addWidget(vsfRSVPDetail_, 1);
    tabRSVPInfo_ = new QTabWidget(this);
    tabRSVPInfo_->setObjectName(QStringLiteral("tabRSVPInfo"));
    const QStringList pages{QStringLiteral("&Travel Info."), QStringLiteral("H&otel"), QStringLiteral("RS&VP Note")};
    // The pages start as empty widgets, and their order in the list fixes their tab indexes:
    // travel 0, hotel 1, note 2. The ampersands give the shortcuts Alt+T, Alt+O and Alt+V.
    for (const QString& page : pages) tabRSVPInfo_->addTab(new QWidget(tabRSVPInfo_), page);
    middle->addWidget(tabRSVPInfo_, 2);   // the pages hold grids and notes of their own
    body->addLayout(middle, 3);

    auto* right = new QVBoxLayout;
    const QStringList captions{QStringLiteral("Invitations:"), QStringLiteral("Received:"), QStringLiteral("Outstanding:"),
                               QStringLiteral("Invitees:"), QStringLiteral("Attending:"), QStringLiteral("Not Attending:"),
                               QStringLiteral("Outstanding:")};
    auto* fraRSVPTotals = new QFrame(this);
    fraRSVPTotals->setObjectName(QStringLiteral("fraRSVPTotals"));
    fraRSVPTotals->setFrameShape(QFrame::StyledPanel);
    auto* szrInviteeSummary = new QFrame(this);
    szrInviteeSummary->setObjectName(QStringLiteral("szrInviteeSummary"));
    szrInviteeSummary->setFrameShape(QFrame::StyledPanel);
    // Constructing each grid layout on its frame installs it there, so labels added later become
    // children of that frame.
    QGridLayout* boxes[2] = {new QGridLayout(fraRSVPTotals), new QGridLayout(szrInviteeSummary)};
    for (int b = 0; b < 2; ++b) {
        lblSummary_[b] = heading(b == 0 ? fraRSVPTotals : szrInviteeSummary, QStringLiteral("lblSummary%1").arg(b));
        // The heading takes row 0 across both columns, which is why the value rows below start at
        // 1.
        boxes[b]->addWidget(lblSummary_[b], 0, 0, 1, 2);
    }
    // The first three captions count households and go in the upper box, the other four count
    // guests and go in the lower one. The order of captions must match that of lblValue_, since
    // both are read by the same index.
    for (int i = 0; i < 7; ++i) {
        QGridLayout* box = boxes[i < 3 ? 0 : 1];
        auto* caption = new QLabel(captions[i]);
        caption->setObjectName(QStringLiteral("lblRSVPTotals%1").arg(i));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblValue_[i] = new QLabel(QStringLiteral("0"));
        lblValue_[i]->setObjectName(QStringLiteral("lblValue%1").arg(i));
        // Restarts the row count for the second box: i = 0 to 2 gives rows 1 to 3, then i = 3
        // gives row 1 again and i = 6 gives row 4.
        const int line = i < 3 ? i + 1 : i - 2;
        box->addWidget(caption, line, 0);
        box->addWidget(lblValue_[i], line, 1);
    }
    right->addWidget(fraRSVPTotals);
    right->addWidget(szrInviteeSummary);
    right->addStretch();
    body->addLayout(right, 1);

    // Disabling a frame or the tab widget disables its children too, so the single totals labels
    // need no entry here.
    partyControls_ = {cboParties_, cboShowCtgry_, lblInvitees_, chkRSVP_, vsfRSVPDetail_, tabRSVPInfo_,
                      fraRSVPTotals, szrInviteeSummary};

    // The guard goes on the widget that receives the mouse: for a list that is its viewport and
    // for a tab widget its tab bar. These calls come last because each needs its control to exist.
    SaveOnLeave::guardSwitch(cboParties_);
    SaveOnLeave::guardSwitch(cboShowCtgry_);
    SaveOnLeave::guardSwitch(lstInvitees_->viewport());
    SaveOnLeave::guardSwitch(tabRSVPInfo_->tabBar());
    SaveOnLeave::guardSwitch(chkRSVP_);
}

} // namespace tavrin
