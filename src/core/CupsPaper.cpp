#include "CupsPaper.h"

#include <QPageSize>
#include <QSizeF>
#include <cups/cups.h>
#include <cmath>
#include <QHash>
#include <optional>

namespace tavrin::cups {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double TwipsPerInch = 1440.0;
constexpr double MmPerInch = 25.4;
constexpr double MatchTolerancePoints = 1.0;

struct Standard {
    int windowsId = 0;
    QSizeF inches;
    bool metric = false;   // defined in millimetres
};

// The standard's size from its own definition, so a metric size is not rounded on the way.
std::optional<Standard> standardOf(const QPageSize& page)
{
    const QSizeF size = page.definitionSize();
    switch (page.definitionUnits()) {
    case QPageSize::Millimeter: return Standard{page.windowsId(), size / MmPerInch, true};
    case QPageSize::Inch: return Standard{page.windowsId(), size, false};
    case QPageSize::Point: return Standard{page.windowsId(), size / PointsPerInch, false};
    default: return std::nullopt;
    }
}

const QList<Standard>& standardsWithWindowsIds()
{
    static const QList<Standard> standards = [] {
        QList<Standard> list;
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const QPageSize page(static_cast<QPageSize::PageSizeId>(id));
            const auto standard = standardOf(page);
            if (page.windowsId() > 0 && page.windowsId() < CustomPaperCode && standard) list.append(*standard);
        }
        return list;
    }();
    return standards;
}

// The closest standard within the tolerance; the first of equals wins (Letter before Note).
const Standard* matchingStandard(double widthPoints, double heightPoints)
{
    const Standard* best = nullptr;
    double bestError = MatchTolerancePoints;
    for (const Standard& s : standardsWithWindowsIds()) {
        const double dw = std::abs(s.inches.width() * PointsPerInch - widthPoints);
        const double dh = std::abs(s.inches.height() * PointsPerInch - heightPoints);
        const double error = std::max(dw, dh);
        if (error <= MatchTolerancePoints && (!best || error < bestError)) {
            best = &s;
            bestError = error;
        }
    }
    return best;
}

// Keywords folded to lower case without "-", "_" or blanks, PPD and IPP spellings alike.
const QHash<QString, int>& wellKnownBins()
{
    static const QHash<QString, int> bins = {
        {"upper", 1}, {"top", 1}, {"onlyone", 1},
        {"lower", 2}, {"bottom", 2},
        {"middle", 3},
        {"manual", 4}, {"manualfeed", 4},
        {"envelope", 5},
        {"envmanual", 6}, {"manualenvelope", 6}, {"envelopemanual", 6},
        {"auto", 7}, {"autoselect", 7}, {"automatic", 7},
        {"tractor", 8},
        {"largecapacity", 11},
        {"cassette", 14},
    };
    return bins;
}

int pointsToTwips(double points) { return static_cast<int>(std::lround(points * TwipsPerInch / PointsPerInch)); }
int inchesToTwips(double inches) { return static_cast<int>(std::lround(inches * TwipsPerInch)); }

} // namespace

int hundredthsMmToTwips(int hundredthsMm)
{
    return static_cast<int>(std::lround(hundredthsMm * TwipsPerInch / (MmPerInch * 100.0)));
}

int standardPaperCode(int widthTwips, int heightTwips)
{
    const double width = widthTwips * PointsPerInch / TwipsPerInch, height = heightTwips * PointsPerInch / TwipsPerInch;
    const Standard* standard = matchingStandard(width, height);
    if (!standard)
        standard = matchingStandard(height, width);
    return standard ? standard->windowsId : CustomPaperCode;
}

int binCode(const QString& keyword, int position)
{
    QString folded = keyword.toLower();
    folded.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return wellKnownBins().value(folded, FirstDriverPaperCode + position);
}

// CUPS keeps media sizes in whole hundredths of a millimetre and drops the rest, so a size is
// named in millimetres rounded up to the hundredth: 4.125 in stays 297 points, not 296.
QString customMedia(int widthTwips, int heightTwips, bool ppdPrinter)
{
    const auto hundredthsMm = [](int twips) { return int(std::ceil(twips * MmPerInch * 100.0 / TwipsPerInch - 1e-9)); };
    const int width = hundredthsMm(widthTwips), height = hundredthsMm(heightTwips);
    if (ppdPrinter)
        return QStringLiteral("Custom.%1x%2mm").arg(QString::number(width / 100.0, 'g', 10), QString::number(height / 100.0, 'g', 10));
    char name[128];
    if (!pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, height, nullptr)) return {};
    return QString::fromUtf8(name);
}

double hundredthsMmToPoints(int hundredthsMm) { return hundredthsMm * PointsPerInch / (MmPerInch * 100.0); }

QList<PaperSize> codedPaperSizes(const QList<OfferedSize>& offered)
{
    QList<PaperSize> sizes;
    int nextDriverCode = FirstDriverPaperCode;
    for (const OfferedSize& o : offered) {
        PaperSize size;
        size.name = o.name;
        size.media = o.media;
        const Standard* standard = matchingStandard(o.widthPoints, o.heightPoints);
        size.code = standard ? standard->windowsId : nextDriverCode++;
        // Drivers round metric sizes to whole points, so those take the standard's millimetres.
        // Inch sizes are whole points already, and Qt keeps them to two decimals (a #10
        // envelope is 4.12 in there), so those keep the driver's own size.
        if (standard && standard->metric) {
            size.widthTwips = inchesToTwips(standard->inches.width());
            size.heightTwips = inchesToTwips(standard->inches.height());
        } else {
            size.widthTwips = pointsToTwips(o.widthPoints);
            size.heightTwips = pointsToTwips(o.heightPoints);
        }
        sizes.append(size);
    }
    return sizes;
}

std::optional<PaperSize> namedPaper(const QString& keyword)
{
    if (keyword.isEmpty()) return std::nullopt;
    const QByteArray name = keyword.toUtf8();
    pwg_media_t* media = pwgMediaForPWG(name.constData());
    if (!media) media = pwgMediaForPPD(name.constData());
    if (!media) media = pwgMediaForLegacy(name.constData());
    if (!media || media->width <= 0 || media->length <= 0) return std::nullopt;
    return codedPaperSizes({{keyword, keyword, hundredthsMmToPoints(media->width), hundredthsMmToPoints(media->length)}}).first();
}

} // namespace tavrin::cups
