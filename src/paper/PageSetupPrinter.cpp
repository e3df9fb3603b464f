#include "frmPageSetup.h"
#include "BusyCursor.h"
#include "ListHelpers.h"
#include "OtherPaper.h"
#include "PageLimits.h"
#include "PaperUnits.h"
#include "Prompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPageSize>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavrin {

namespace {
// "Custom": the user types the size; every printer offers it.
constexpr long CustomSize = 256;
} // namespace

void frmPageSetup::printerChoice()
{
    BusyCursor busy;
    const QString printer = cboPrinters->currentText();
    Printing& pr = printing();
    if (!pr.isAvailable(printer)) {
        prompt().message(QStringLiteral("The printer that was previously selected is no longer available."),
                         MsgIcon::Information);
        const QSignalBlocker quiet(cboPrinters);
        cboPrinters->removeItem(cboPrinters->currentIndex());
        cboPrinters->setCurrentIndex(-1);
        return;
    }
    try {
        auto sizes = pr.paperSizes(printer);
        // A page larger than the largest page is refused once chosen: it is not offered.
        sizes.removeIf([](const PaperSize& size) {
            return size.widthTwips > kLargestPageLength || size.heightTwips > kLargestPageLength;
        });
        auto bins = pr.bins(printer);
        sizes_ = std::move(sizes);
        bins_ = std::move(bins);
    } catch (const PrinterError& e) {
        // The choice stops: the lists keep what they showed and the record its printer.
        prompt().message(QStringLiteral("An unexpected error occurred.\r\n%1 : %2").arg(e.number).arg(e.description),
                         MsgIcon::Warning);
        return;
    }
    fillSizes();
    fillBins();
    record_->setPrinterName(printer);
    if (!loading_) tellOtherPaper(printer);
}

// A standard size of its own the printer does not list.
bool frmPageSetup::keepsUnlistedSize() const
{
    const long code = record_->PaperSize();
    return code > 0 && code != CustomSize && !offeredSize(code) && record_->Width() > 0 && record_->Height() > 0;
}

// A size the chosen printer lacks stays the page's; the user hears which paper it then prints on.
void frmPageSetup::tellOtherPaper(const QString& printer)
{
    if (record_->PaperSize() != CustomSize && !keepsUnlistedSize()) return;
    const QSize page(pageLength(record_->Width()), pageLength(record_->Height()));
    if (const auto instead = printing().paperInstead(printer, page))
        prompt().message(OtherPaper::toldText(printer, page, *instead), MsgIcon::Information);
}

void frmPageSetup::fillSizes()
{
    int position = 0;
    {
        const QSignalBlocker quiet(cboEnvelopeSizes);
        cboEnvelopeSizes->clear();
        for (const PaperSize& size : sizes_) {
            cboEnvelopeSizes->addItem(size.name, size.code);
            if (size.code == record_->PaperSize()) position = cboEnvelopeSizes->count() - 1;
        }
        // A size the printer does not list is kept, under its own name, not swapped for the first.
        if (keepsUnlistedSize()) {
            const QPageSize own(QPageSize::id(int(record_->PaperSize())));
            if (own.isValid()) cboEnvelopeSizes->addItem(own.name(), int(record_->PaperSize()));
            // Its own entry, else Custom (next) at the same size.
            position = own.isValid() ? cboEnvelopeSizes->count() - 1 : cboEnvelopeSizes->count();
        }
        cboEnvelopeSizes->addItem(QStringLiteral("Custom"), int(CustomSize));
        if (record_->PaperSize() == CustomSize) position = listedSizeOfCustomSize().value_or(cboEnvelopeSizes->count() - 1);
    }
    selectAsUser(cboEnvelopeSizes, position);
}

// A custom size the printer lists, either way up, is shown by the printer's name for it, as
// that size's code would be: its position in the size list. The page keeps its shape: the
// orientation turns to the shape it prints in, so the listed size's dimensions come out as
// they were.
std::optional<int> frmPageSetup::listedSizeOfCustomSize()
{
    const QSize page(qRound(record_->Width()), qRound(record_->Height()));
    const PaperSize* listed = listedSizeOf(sizes_, page);
    if (!listed) return std::nullopt;
    if (page.width() != page.height()) {
        const bool turned = (page.width() > page.height()) != (listed->widthTwips > listed->heightTwips);
        const long orientation = turned ? 2 : 1;
        if (record_->Orientation() != orientation) {
            record_->setOrientation(orientation);
            selectOrientation(orientation);
        }
    }
    // Where sizes share the code (ANSI A and US Letter), the entry a stored code shows.
    int position = 0;
    for (int i = 0; i < sizes_.size(); ++i)
        if (sizes_.at(i).code == listed->code) position = i;
    return position;
}

void frmPageSetup::fillBins()
{
    int position = 0;
    {
        const QSignalBlocker quiet(cboPaperBins);
        cboPaperBins->clear();
        for (const PaperBin& bin : bins_) {
            cboPaperBins->addItem(bin.name, bin.code);
            if (bin.code == record_->PaperBin()) position = cboPaperBins->count() - 1;
        }
        if (cboPaperBins->count() > 0) cboPaperBins->setCurrentIndex(position);
    }
    binChanged();
}

// The record's bin is the bin shown; a printer without bins leaves it as it was.
void frmPageSetup::binChanged()
{
    if (cboPaperBins->currentIndex() >= 0) record_->setPaperBin(cboPaperBins->currentData().toLongLong());
}

const PaperSize* frmPageSetup::offeredSize(long code) const
{
    for (const PaperSize& size : sizes_)
        if (size.code == code) return &size;
    return nullptr;
}

void frmPageSetup::sizeChoice()
{
    if (cboEnvelopeSizes->currentIndex() < 0) return;
    record_->setPaperSize(cboEnvelopeSizes->currentData().toLongLong());
    const bool landscape = record_->Orientation() == 2;
    if (const PaperSize* size = record_->PaperSize() != CustomSize ? offeredSize(record_->PaperSize()) : nullptr) {
        record_->setHeight(float(landscape ? size->widthTwips : size->heightTwips));
        record_->setWidth(float(landscape ? size->heightTwips : size->widthTwips));
        showPaperSize();
    } else if (keepsUnlistedSize() && landscape != (record_->Width() > record_->Height())) {
        // A kept size the printer does not list turns with the page.
        const float width = record_->Width();
        record_->setWidth(record_->Height());
        record_->setHeight(width);
        showPaperSize();
    }
    const bool typed = record_->PaperSize() == CustomSize;
    sngHeight->setEnabled(typed);
    sngWidth->setEnabled(typed);
}

void frmPageSetup::orientationChanged()
{
    if (loading_) return;
    record_->setOrientation(optPortrait->isChecked() ? 1 : 2);
    if (record_->PaperSize() != CustomSize && cboEnvelopeSizes->currentIndex() >= 0) sizeChoice();
}

void frmPageSetup::selectOrientation(long orientation)
{
    const QSignalBlocker quiet(optPortrait);
    (orientation == 2 ? optLandscape : optPortrait)->setChecked(true);
}

} // namespace tavrin
