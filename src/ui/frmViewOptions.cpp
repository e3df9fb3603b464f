/*
 * Asks how a list of parties or holiday-card occasions is sorted and whether past entries are
 * hidden. The constructor turns the event type into a pair of setting keys, and both load and
 * cmdOK_Click work through that pair, so the two kinds of list keep separate choices. SetOptions
 * runs the dialog and reports only whether OK was pressed; the choices themselves travel through
 * Settings.
 */
#include "frmViewOptions.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

namespace tavrin {

namespace {
const QString kSettingsSection = QStringLiteral("Options");

// The whole number a setting holds; text that is no number reads as 0.
int storedNumber(const QString& key)
{
    bool ok = false;
    const int n = Settings::value(kSettingsSection, key, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

bool frmViewOptions::SetOptions(long EventType, QWidget* parent)
{
    frmViewOptions dialog(EventType, parent);
    dialog.exec();
    // This is the class's own result(), which hides QDialog's. It starts as false and only OK sets
    // it, so closing the window by its title bar or with Escape also returns false.
    return dialog.result();
}

frmViewOptions::frmViewOptions(long EventType, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblSortBy(new QLabel(this)), cboSortBy(new QComboBox(this)), chkHide(new QCheckBox(this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)), cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmViewOptions"));
    setWindowTitle(QStringLiteral("View Options"));
    // Holiday-card occasions are type 1; every other type, 0 and 2 included, lists parties.
    const bool holidays = EventType == 1;
    sortKey_ = holidays ? QStringLiteral("SortHolidays") : QStringLiteral("SortEvents");
    hideKey_ = holidays ? QStringLiteral("HidePastHolidays") : QStringLiteral("HidePastEvents");

    lblSortBy->setObjectName(QStringLiteral("lblSortBy"));
    lblSortBy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboSortBy->setObjectName(QStringLiteral("cboSortBy"));
    chkHide->setObjectName(QStringLiteral("chkHide"));
    chkHide->setLayoutDirection(Qt::RightToLeft);   // text on the left of the box
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmViewOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmViewOptions::cmdCancel_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblSortBy, 0, 0);
    grid->addWidget(cboSortBy, 0, 1);
    grid->addWidget(chkHide, 1, 0, 1, 2, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Ties the dialog to its layout's size hint, so it follows the captions that load puts in
    // afterwards and the user can't resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Has to follow the choice of keys above, because load reads the settings through them.
    load(holidays);
}

void frmViewOptions::load(bool holidays)
{
    cboSortBy->clear();
    if (holidays) {
        // The index of the entry is what gets stored: 0 for date first, 1 for name first.
        // Reordering these, or the party entries below, would change the meaning of settings
        // already saved.
        cboSortBy->addItems({QStringLiteral("Date - Holiday Name"), QStringLiteral("Holiday Name - Date")});
        lblSortBy->setText(QStringLiteral("Sort Holidays by:"));
        chkHide->setText(QStringLiteral("Hide Past Holidays:"));
    } else {
        cboSortBy->addItems({QStringLiteral("Date - Party Name"), QStringLiteral("Party Name - Date")});
        lblSortBy->setText(QStringLiteral("Sort Parties by:"));
        chkHide->setText(QStringLiteral("Hide Past Parties:"));
    }
    // OK stores a ticked box as -1, but 1 counts as ticked too; any other number, such as 2,
    // leaves the box clear.
    chkHide->setChecked(std::abs(storedNumber(hideKey_)) == 1);
    const int sort = storedNumber(sortKey_);
    // With two entries only 0 and 1 are taken as stored; a 5 or a -1 falls back to 0, so a sort
    // order is selected whatever the setting holds.
    cboSortBy->setCurrentIndex(sort >= 0 && sort < cboSortBy->count() ? sort : 0);
}

void frmViewOptions::cmdOK_Click()
{
    Settings::setValue(kSettingsSection, sortKey_, QString::number(cboSortBy->currentIndex()));
    Settings::setValue(kSettingsSection, hideKey_, chkHide->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    result_ = true;
    accept();
}

void frmViewOptions::cmdCancel_Click()
{
    result_ = false;
    reject();
}

} // namespace tavrin
