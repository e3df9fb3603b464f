/*
 * Shows stored name-label settings as check boxes, radio buttons and text fields, and turns them
 * back into a bit set on OK. Loading a row comes first and sets the controls from its flags; from
 * then on click handlers keep the boxes consistent with each other. Saving reads the controls, not
 * the flags that were loaded, so the controls are the working state. The row identified at load
 * time is also the row written, and each of the two steps opens its own connection.
 */
#include "frmConfigureNames2.h"

#include "CDBConnection.h"
#include "Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Holds only while the seven flags from lcTitles up are consecutive bits in the order of the adult
// captions; box 3, Last Names, is lcTitles << 3.
constexpr long kAdultBit0 = lcTitles;   // chkAdult(i) stands for kAdultBit0 << i
// In the order of optChildren, index for index.
constexpr long kChildrenOptionBits[3] = {lcUseChildrenNames, lcUseChildrenFormat, lcTheFamily};

template <typename W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

frmConfigureNames2::frmConfigureNames2(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configure Names"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    buildControls();
}

void frmConfigureNames2::buildControls()
{
    auto* root = new QVBoxLayout(this);
    // Keeps the dialog at its size hint, so it also shrinks when applyVisibility hides controls.
    root->setSizeConstraint(QLayout::SetFixedSize);

    generateGroup_ = new QButtonGroup(this);
    const QString generateCaptions[2] = {QStringLiteral("Generate a label for each family"),
                                         QStringLiteral("Generate a label for each individual")};
    for (int i = 0; i < 2; ++i) {
        optGenerate_[i] = named(new QRadioButton(generateCaptions[i], this), QStringLiteral("optGenerate(%1)").arg(i));
        generateGroup_->addButton(optGenerate_[i], i);
        root->addWidget(optGenerate_[i]);
        // Selected while loading, or clicked (again) by the user.
        connect(optGenerate_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A switch emits toggled twice, off for one button and on for the other; only the on
            // counts.
            if (on) onGenerateSelected(i);
        });
        // A click that changes the selection runs the handler through both signals, which does no
        // harm because it only sets fixed states.
        connect(optGenerate_[i], &QRadioButton::clicked, this, [this, i] { onGenerateSelected(i); });
    }

    auto* names = new QGroupBox(this);
    auto* namesGrid = new QGridLayout(names);
    const QString adultCaptions[7] = {
        QStringLiteral("Titles"),
        QStringLiteral("First Names:"),
        QStringLiteral("Exclude first name of significant other if last names are the same"),
        QStringLiteral("Last Names"),
        QStringLiteral("Suffixes"),
        QStringLiteral("If last names are different, print them on separate lines"),
        QStringLiteral("Exclude Guests of Invitees")};
    for (int i = 0; i < 7; ++i) {
        chkAdult_[i] = named(new QCheckBox(adultCaptions[i], names), QStringLiteral("chkAdult(%1)").arg(i));
        // Row 1 spans one column to leave room for the name format list beside First Names.
        namesGrid->addWidget(chkAdult_[i], i, 0, 1, i == 1 ? 1 : 2);
    }
    cboNameFormat_ = named(new QComboBox(names), QStringLiteral("cboNameFormat"));
    cboNameFormat_->addItems({QStringLiteral("Formal Names"), QStringLiteral("Casual names")});
    namesGrid->addWidget(cboNameFormat_, 1, 1);
    namesGrid->addWidget(new QLabel(QStringLiteral("Separate names with:"), names), 7, 0);
    txtSeperator_ = named(new QLineEdit(names), QStringLiteral("txtSeperator"));
    namesGrid->addWidget(txtSeperator_, 7, 1);
    root->addWidget(names);

    auto* children = new QGroupBox(this);
    auto* childrenBox = new QVBoxLayout(children);
    chkChildren_[0] = named(new QCheckBox(QStringLiteral("Include Children"), children), QStringLiteral("chkChildren(0)"));
    chkChildren_[1] = named(new QCheckBox(QStringLiteral("Put children on a separate line"), children),
                            QStringLiteral("chkChildren(1)"));
    childrenBox->addWidget(chkChildren_[0]);
    childrenBox->addWidget(chkChildren_[1]);
    childrenGroup_ = new QButtonGroup(this);
    const QString childrenCaptions[3] = {
        QStringLiteral("Use children's names"), QStringLiteral("For all children, use the Children Format below."),
        QStringLiteral("For families with children, address to \"The <Last Name> Family\"")};
    for (int i = 0; i < 3; ++i) {
        optChildren_[i] = named(new QRadioButton(childrenCaptions[i], children), QStringLiteral("optChildren(%1)").arg(i));
        childrenGroup_->addButton(optChildren_[i], i);
        childrenBox->addWidget(optChildren_[i]);
    }
    auto* formatRow = new QHBoxLayout;
    lblChildFormat_ = named(new QLabel(QStringLiteral("Children Format:"), children), QStringLiteral("lblChildFormat"));
    txtChildren_ = named(new QLineEdit(children), QStringLiteral("txtChildren"));
    formatRow->addWidget(lblChildFormat_);
    formatRow->addWidget(txtChildren_);
    childrenBox->addLayout(formatRow);
    root->addWidget(children);

    auto* address = new QGroupBox(this);
    auto* addressBox = new QVBoxLayout(address);
    chkAddress_[0] = named(new QCheckBox(QStringLiteral("Include Address"), address), QStringLiteral("chkAddress(0)"));
    chkAddress_[1] = named(new QCheckBox(QStringLiteral("If a country is entered include it."), address),
                           QStringLiteral("chkAddress(1)"));
    addressBox->addWidget(chkAddress_[0]);
    addressBox->addWidget(chkAddress_[1]);
    root->addWidget(address);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString buttonCaptions[2] = {QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        cmdButton_[i] = named(new QPushButton(buttonCaptions[i], this), QStringLiteral("cmdButton(%1)").arg(i));
        // Push buttons in a QDialog are auto-default, so without this Enter in a text field would
        // press one.
        cmdButton_[i]->setAutoDefault(false);
        cmdButton_[i]->setDefault(false);
        buttons->addWidget(cmdButton_[i]);
    }
    root->addLayout(buttons);

    // The box rules follow the user's toggles, by mouse or keyboard alike; loading sets the
    // boxes without running them.
    connect(chkAdult_[0], &QCheckBox::clicked, this, &frmConfigureNames2::onTitlesClicked);
    connect(chkAdult_[1], &QCheckBox::clicked, this, [this] { onFirstOrOmitClicked(1); });
    connect(chkAdult_[2], &QCheckBox::clicked, this, [this] { onFirstOrOmitClicked(2); });
    connect(chkChildren_[0], &QCheckBox::clicked, this, &frmConfigureNames2::onIncludeChildrenClicked);
    connect(chkAddress_[0], &QCheckBox::toggled, chkAddress_[1], &QCheckBox::setEnabled);
    connect(txtSeperator_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdButton_[0]->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdButton_[0], &QPushButton::clicked, this, &frmConfigureNames2::cmdOK_Click);
    connect(cmdButton_[1], &QPushButton::clicked, this, &frmConfigureNames2::cmdCancel_Click);
}

bool frmConfigureNames2::Edit(long PaperID, QString& Description, long PaperType, long FormalCasual, QWidget* parent)
{
    Q_UNUSED(Description);
    frmConfigureNames2 dlg(parent);
    dlg.load(PaperID, PaperType, FormalCasual);
    dlg.exec();
    return dlg.outcome();
}

void frmConfigureNames2::load(long PaperID, long PaperType, long FormalCasual)
{
    // The tavrin:: prefix is needed because the parameter PaperType hides the type of that name.
    row_ = {static_cast<tavrin::PaperType>(PaperType), PaperID, FormalCasual};
    CDBConnection cnn;
    const LabelConfiguration config = LabelConfigurationStore::read(cnn, row_);
    applyVisibility(PaperType);
    txtSeperator_->setText(config.separator);
    // Set by hand because textChanged is not emitted when the loaded separator equals the text
    // already there, as an empty one does on a new dialog.
    cmdButton_[0]->setEnabled(!config.separator.trimmed().isEmpty());
    txtChildren_->setText(config.showChildNamesAs);
    setControlsFrom(config.flags);
}

// Hidden controls are still loaded and still counted by chosenFlags, so a setting behind one goes
// into the saved bits.
void frmConfigureNames2::applyVisibility(long paperType)
{
    const bool generateShown = paperType != ptPartyNames && paperType != ptGroupLabel;
    for (QRadioButton* o : optGenerate_) o->setVisible(generateShown);
    chkAdult_[6]->setVisible(paperType != ptGroupLabel);
}

void frmConfigureNames2::setControlsFrom(long flags)
{
    const auto has = [flags](long bit) { return (flags & bit) != 0; };
    // The generate buttons come first: checking one runs onGenerateSelected, which may clear boxes
    // 2 and 5, and the loop below then sets them from the stored bits.
    if (has(lcLabelPerFamily)) optGenerate_[0]->setChecked(true);
    if (has(lcLabelPerIndividual)) optGenerate_[1]->setChecked(true);
    // Neither name bit, or only the casual one, shows as casual.
    cboNameFormat_->setCurrentIndex(has(lcFormalNames) ? 0 : 1);
    for (int i = 0; i < 7; ++i) chkAdult_[i]->setChecked(has(kAdultBit0 << i));
    chkChildren_[0]->setChecked(has(lcIncludeChildren));
    setChildrenControlsEnabled(has(lcIncludeChildren));
    chkChildren_[1]->setChecked(has(lcChildrenOnSeparateLine));
    // The button group is exclusive, so the last set bit wins: with lcUseChildrenNames and
    // lcTheFamily both stored, button 2 ends up selected.
    for (int i = 0; i < 3; ++i)
        if (has(kChildrenOptionBits[i])) optChildren_[i]->setChecked(true);
    chkAddress_[0]->setChecked(has(lcIncludeAddress));
    // The toggled connection does not fire when the box was already unticked, as it is on a new
    // dialog, so the state is set here as well.
    chkAddress_[1]->setEnabled(has(lcIncludeAddress));
    chkAddress_[1]->setChecked(has(lcIncludeCountry));
}

void frmConfigureNames2::setChildrenControlsEnabled(bool on)
{
    chkChildren_[1]->setEnabled(on);
    for (QRadioButton* o : optChildren_) o->setEnabled(on);
    lblChildFormat_->setEnabled(on);
    txtChildren_->setEnabled(on);
}

void frmConfigureNames2::onGenerateSelected(int i)
{
    // Couple rules mean nothing for one text per guest.
    const bool perFamily = i == 0;
    // Unticked before they are greyed, because chosenFlags looks at ticks, not at whether a box is
    // enabled. Going back to families enables them but does not restore the ticks.
    if (!perFamily) {
        chkAdult_[2]->setChecked(false);
        chkAdult_[5]->setChecked(false);
    }
    chkAdult_[2]->setEnabled(perFamily);
    chkAdult_[5]->setEnabled(perFamily);
}

void frmConfigureNames2::onTitlesClicked()
{
    if (chkAdult_[0]->isChecked()) {
        chkAdult_[1]->setEnabled(true);
        chkAdult_[2]->setEnabled(true);
        return;
    }
    // Without titles a name needs its first name.
    chkAdult_[1]->setChecked(true);
    // setChecked emits no clicked signal, so onFirstOrOmitClicked does not run from here.
    chkAdult_[2]->setChecked(false);
    chkAdult_[1]->setEnabled(false);
    chkAdult_[2]->setEnabled(false);
}

void frmConfigureNames2::onFirstOrOmitClicked(int i)
{
    // Box 1 calls for last names once it is unticked, box 2 once it is ticked; in both cases a
    // first name goes missing and the last name has to stand for it.
    const bool needsLastNames = i == 1 ? !chkAdult_[1]->isChecked() : chkAdult_[2]->isChecked();
    if (needsLastNames && !chkAdult_[3]->isChecked()) chkAdult_[3]->setChecked(true);
}

void frmConfigureNames2::onIncludeChildrenClicked()
{
    const bool on = chkChildren_[0]->isChecked();
    setChildrenControlsEnabled(on);
    // Turning children off selects the format option even though it is greyed, so the saved bits
    // then hold lcUseChildrenFormat; turning them on starts from the children's names.
    optChildren_[on ? 0 : 1]->setChecked(true);
}

long frmConfigureNames2::chosenFlags() const
{
    // Built from zero, so a flag without a control is not carried over; a new flag needs a line
    // here and in setControlsFrom.
    long flags = 0;
    if (optGenerate_[0]->isChecked()) flags |= lcLabelPerFamily;
    if (optGenerate_[1]->isChecked()) flags |= lcLabelPerIndividual;
    flags |= cboNameFormat_->currentIndex() == 0 ? lcFormalNames : lcCasualNames;
    for (int i = 0; i < 7; ++i)
        if (chkAdult_[i]->isChecked()) flags |= kAdultBit0 << i;
    if (chkChildren_[0]->isChecked()) flags |= lcIncludeChildren;
    if (chkChildren_[1]->isChecked()) flags |= lcChildrenOnSeparateLine;
    for (int i = 0; i < 3; ++i)
        if (optChildren_[i]->isChecked()) flags |= kChildrenOptionBits[i];
    // The country bit is kept only with the address: country ticked but address unticked saves
    // neither.
    if (chkAddress_[0]->isChecked()) {
        flags |= lcIncludeAddress;
        if (chkAddress_[1]->isChecked()) flags |= lcIncludeCountry;
    }
    return flags;
}

void frmConfigureNames2::cmdOK_Click()
{
    // The slot is public and can be called without a click, so the rule against a blank separator
    // is checked again.
    if (!cmdButton_[0]->isEnabled()) return;
    try {
        CDBConnection cnn;
        // Both texts lose their outer blanks, so " & " is stored as "&".
        LabelConfigurationStore::write(cnn, row_,
                                       {chosenFlags(), txtSeperator_->text().trimmed(), txtChildren_->text().trimmed()});
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmConfigureNames2.cmdButton_Click: ") + e.text,
                         MsgIcon::Critical);
        // The dialog stays open with the user's entries, and outcome_ stays false.
        return;
    }
    outcome_ = true;
    accept();
}

void frmConfigureNames2::cmdCancel_Click() { reject(); }

// The close box arrives here as well, through QDialog's close handling, so it counts as Cancel.
void frmConfigureNames2::reject()
{
    outcome_ = false;
    QDialog::reject();
}

void frmConfigureNames2::keyPressEvent(QKeyEvent* e)
{
    // Cancel is not the dialog's cancel button: Escape does not close it.
    if (e->key() == Qt::Key_Escape) {
        // QDialog itself would turn Escape into reject().
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace tavrin
