#include "StartingPaper.h"
#include "PaperUnits.h"

#include <QLocale>
#include <cmath>

namespace tavrin::StartingPaper {

namespace {

// Windows paper codes, as the printers' lists give them.
constexpr long kLetter = 1;
constexpr long kA4 = 9;
constexpr long kCustom = 256;

float twipsOfMillimetres(double mm) { return float(std::round(mm * 1440.0 / 25.4)); }

// Nothing chosen: no printer yet, and the paper as shipped (or, for a new stock, none at all).
bool untouched(const CDocument& record, long shippedSize, float shippedWidth, float shippedHeight)
{
    if (!record.PrinterName().trimmed().isEmpty() || record.UnitsOfMeasure() != PaperUnits::Inches) return false;
    const bool shipped = record.PaperSize() == shippedSize && record.Width() == shippedWidth && record.Height() == shippedHeight;
    const bool none = record.PaperSize() == 0 && record.Width() == 0 && record.Height() == 0;
    return shipped || none;
}

void setPaper(CDocument& record, long size, float width, float height)
{
    record.setPaperSize(size);
    record.setWidth(width);
    record.setHeight(height);
    record.setUnitsOfMeasure(metricDesktop() ? PaperUnits::Millimetres : PaperUnits::Inches);
}

} // namespace

// The C locale is no desktop's choice: the shipped paper stands.
bool metricDesktop()
{
    const QLocale locale;
    return locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
}

void startPage(CDocument& record)
{
    if (!untouched(record, kLetter, 12240, 15840)) return;
    if (record.Orientation() == 0) record.setOrientation(1);
    if (metricDesktop()) setPaper(record, kA4, twipsOfMillimetres(210), twipsOfMillimetres(297));
    else setPaper(record, kLetter, 12240, 15840);
}

// The shipped envelope is the #10 by its size (a custom size), not by a printer's listed name.
bool startEnvelope(CDocument& record)
{
    if (!metricDesktop() || !untouched(record, kCustom, 13680, 5940)) return false;
    record.setOrientation(2);
    setPaper(record, kCustom, twipsOfMillimetres(220), twipsOfMillimetres(110));
    return true;
}

} // namespace tavrin::StartingPaper
