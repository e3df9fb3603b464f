#include "StartingPaper.h"
#include "PaperUnits.h"
#include "Printing.h"

#include <QLocale>
#include <QPageSize>
#include <cmath>
#include <optional>

namespace tavrin::StartingPaper {

namespace {

// Windows paper codes, as the printers' lists give them.
constexpr long kLetter = 1;
constexpr long kA4 = 9;
constexpr long kCustom = 256;

struct StartingSize {
    long size;
    float width, height;   // twips, upright
    bool metric;
};

float twipsOfMillimetres(double mm) { return float(std::round(mm * 1440.0 / 25.4)); }

const StartingSize kLetterPage{kLetter, 12240, 15840, false};
const StartingSize kA4Page{kA4, twipsOfMillimetres(210), twipsOfMillimetres(297), true};

// The C locale is no desktop's choice: the shipped paper stands.
bool metricDesktop()
{
    const QLocale locale;
    return locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
}

// The default printer's paper when it is a standard size; ISO sizes are defined in millimetres.
std::optional<StartingSize> defaultPrintersPaper()
{
    const std::optional<PaperSize> paper = printing().defaultPaper();
    if (!paper || paper->code <= 0 || paper->code >= kCustom) return std::nullopt;
    const QPageSize standard(QPageSize::id(paper->code));
    const float shorter = float(std::min(paper->widthTwips, paper->heightTwips));
    const float longer = float(std::max(paper->widthTwips, paper->heightTwips));
    return StartingSize{paper->code, shorter, longer, standard.definitionUnits() == QPageSize::Millimeter};
}

// Nothing chosen: no printer yet, and the paper as shipped (or, for a new stock, none at all).
bool untouched(const CDocument& record, long shippedSize, float shippedWidth, float shippedHeight)
{
    if (!record.PrinterName().trimmed().isEmpty() || record.UnitsOfMeasure() != PaperUnits::Inches) return false;
    const bool shipped = record.PaperSize() == shippedSize && record.Width() == shippedWidth && record.Height() == shippedHeight;
    const bool none = record.PaperSize() == 0 && record.Width() == 0 && record.Height() == 0;
    return shipped || none;
}

void setPaper(CDocument& record, long size, float width, float height, bool metric)
{
    record.setPaperSize(size);
    record.setWidth(width);
    record.setHeight(height);
    record.setUnitsOfMeasure(metric ? PaperUnits::Millimetres : PaperUnits::Inches);
}

} // namespace

void startPage(CDocument& record)
{
    if (!untouched(record, kLetter, kLetterPage.width, kLetterPage.height)) return;
    if (record.Orientation() == 0) record.setOrientation(1);
    const StartingSize page = defaultPrintersPaper().value_or(metricDesktop() ? kA4Page : kLetterPage);
    setPaper(record, page.size, page.width, page.height, page.metric);
}

// The shipped envelope is the #10 by its size (a custom size), and a DL starts so too.
void startEnvelope(CDocument& record, bool addressesPlacedByHand)
{
    if (addressesPlacedByHand || !untouched(record, kCustom, 13680, 5940)) return;
    const std::optional<StartingSize> printers = defaultPrintersPaper();
    if (!(printers ? printers->metric : metricDesktop())) return;
    record.setOrientation(2);
    setPaper(record, kCustom, twipsOfMillimetres(220), twipsOfMillimetres(110), true);
}

} // namespace tavrin::StartingPaper
