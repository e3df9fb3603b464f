/*
 * Builds a print dialog from an initial PrintChoice and reads the user's settings back into a new
 * one. The constructor brings the initial values into ranges the boxes can hold, and choice()
 * takes whatever the widgets show when it is called. Printing itself is left to the caller.
 */
#include "PrintChoiceDialog.h"
#include "CountFields.h"
#include "Printing.h"
#include "SaveOnLeave.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tavrin {

PrintChoiceDialog::PrintChoiceDialog(const PrintChoice& initial, int minPage, int maxPage, QWidget* parent)
    : QDialog(parent), printer_(new QComboBox(this)), copies_(new CountSpinBox(this)),
      allPages_(new QRadioButton(tr("All"), this)), fromPage_(new CountSpinBox(this)), toPage_(new CountSpinBox(this)),
      orientation_(new QComboBox(this))
{
    setWindowTitle(tr("Print"));
    printer_->addItems(printing().printers());
    // findText gives -1 for a name not in the list; max turns that into 0, the first printer.
    printer_->setCurrentIndex(std::max(0, printer_->findText(printing().printerToOffer(initial.printer))));

    copies_->setObjectName(QStringLiteral("copies"));
    copies_->setRange(1, 999);
    copies_->setValue(std::max(1, initial.copies));

    const int first = std::max(1, minPage);
    // Keeps the range from running backwards: pages 5 to 3 become 5 to 5, and 0 to 0 becomes 1 to
    // 1.
    const int last = std::max(first, maxPage);
    // Shares its parent with allPages_, which is what makes the two radio buttons exclude each
    // other without a button group.
    auto* someRange = new QRadioButton(tr("Pages"), this);
    for (QSpinBox* box : {fromPage_, toPage_}) box->setRange(first, last);
    fromPage_->setObjectName(QStringLiteral("fromPage"));
    fromPage_->setAccessibleName(tr("First page"));
    toPage_->setObjectName(QStringLiteral("toPage"));
    toPage_->setAccessibleName(tr("Last page"));
    // Zero or less means no page was given, and the box starts at its end of the range. The range
    // has to be set first: a spin box cuts a value to the range it has at that moment.
    fromPage_->setValue(initial.fromPage > 0 ? initial.fromPage : first);
    toPage_->setValue(initial.toPage > 0 ? initial.toPage : last);
    (initial.fromPage > 0 ? someRange : allPages_)->setChecked(true);

    orientation_->addItems({tr("Portrait"), tr("Landscape")});
    orientation_->setCurrentIndex(initial.landscape ? 1 : 0);
    // Pages print in the shape they were laid out in: the box only shows it.
    orientation_->setEnabled(false);

    auto* range = new QHBoxLayout;
    range->addWidget(allPages_);
    range->addWidget(someRange);
    range->addWidget(fromPage_);
    range->addWidget(new QLabel(tr("to"), this));
    range->addWidget(toPage_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SaveOnLeave::abandonOn(buttons->button(QDialogButtonBox::Cancel));   // Cancel leaves unread counts unread

    auto* form = new QFormLayout(this);
    form->addRow(tr("Printer"), printer_);
    form->addRow(tr("Copies"), copies_);
    form->addRow(tr("Print range"), range);
    form->addRow(tr("Orientation"), orientation_);
    form->addRow(buttons);
}

PrintChoice PrintChoiceDialog::choice() const
{
    PrintChoice c;
    c.printer = printer_->currentText();
    c.copies = copies_->value();
    // With "All" checked, the page boxes are ignored and both page fields keep the defaults of
    // PrintChoice.
    if (!allPages_->isChecked()) {
        c.fromPage = fromPage_->value();
        // A last page before the first is raised to it: 7 to 3 gives page 7 alone.
        c.toPage = std::max(fromPage_->value(), toPage_->value());
    }
    c.landscape = orientation_->currentIndex() == 1;
    return c;
}

} // namespace tavrin
