/*
 * Runs the modal dialog that edits how far ahead and how far back one kind of reminder looks. The
 * constructor builds two rows of number and unit and fills them from the stored ReminderWindow; OK
 * writes both rows back as one window. The caller learns from result_ alone whether that write
 * went through.
 */
#include "frmOverviewOptions.h"

#include "CountFields.h"
#include "DbError.h"
#include "DialogButtons.h"
#include "Prompt.h"
#include "SaveOnLeave.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavrin {

// exec()'s return value is ignored: result() here is the class's own, which hides
// QDialog::result() and turns true only after a store that did not throw.
bool frmOverviewOptions::Update(ReminderType OptionType, QWidget* parent)
{
    frmOverviewOptions dialog(OptionType, parent);
    dialog.exec();
    return dialog.result();
}

frmOverviewOptions::frmOverviewOptions(ReminderType kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(QStringLiteral("Reminder Options"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString word = reminderKindWord(kind);
    auto* grid = new QGridLayout;
    const QString captions[2] = {QStringLiteral("Show ") + word + QStringLiteral(" that are upcoming in:"),
                                 QStringLiteral("Show ") + word + QStringLiteral(" that have occurred within:")};
    // Index 0 is the upcoming side and index 1 the past side, here and in cmdOK_Click. Each takes
    // two grid rows: captions on rows 0 and 2, inputs on rows 1 and 3.
    for (int i = 0; i < 2; ++i) {
        lblOptions[i] = new QLabel(captions[i], this);
        lngNumber[i] = new CountSpinBox(this);
        // The accessible name is the caption without its closing colon.
        lngNumber[i]->setAccessibleName(captions[i].chopped(1));
        lngNumber[i]->setRange(0, 9999);
        cboInterval[i] = new QComboBox(this);
        cboInterval[i]->addItem(intervalName(UnitDays), int(UnitDays));
        cboInterval[i]->addItem(intervalName(UnitMonths), int(UnitMonths));
        cboInterval[i]->addItem(intervalName(UnitYears), int(UnitYears));
        grid->addWidget(lblOptions[i], i * 2, 0, 1, 2);
        grid->addWidget(lngNumber[i], i * 2 + 1, 0);
        grid->addWidget(cboInterval[i], i * 2 + 1, 1);
    }
    const OkCancelButtons buttons = addOkCancelButtons(this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"), true);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    SaveOnLeave::abandonOn(cmdCancel);   // Cancel leaves at once, a number half typed or not
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons.row);
    connect(cmdOK, &QPushButton::clicked, this, &frmOverviewOptions::cmdOK_Click);

    const ReminderWindow w = ReminderWindow::read(cnn_, kind);
    lngNumber[0]->setValue(w.upcomingNumber);
    lngNumber[1]->setValue(w.pastNumber);
    // The unit is found by its shown text, so the items above and this lookup must both take their
    // names from intervalName.
    cboInterval[0]->setCurrentIndex(cboInterval[0]->findText(intervalName(w.upcomingUnit)));
    cboInterval[1]->setCurrentIndex(cboInterval[1]->findText(intervalName(w.pastUnit)));
}

void frmOverviewOptions::cmdOK_Click()
{
    const ReminderWindow w{lngNumber[0]->value(), cboInterval[0]->currentData().toInt(), lngNumber[1]->value(),
                           cboInterval[1]->currentData().toInt()};
    try {
        w.store(cnn_, kind_);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in cmdButtons_Click: ") + e.text,
                         MsgIcon::Critical);
        // After a failed store the dialog stays open with the entries intact and result_ still
        // false, so the user can try again or cancel.
        return;
    }
    result_ = true;
    accept();
}

} // namespace tavrin
