/*
 * Asks a CUPS destination over IPP for its page sizes, its media sources and whether it takes
 * custom sizes. Each question opens its own Destination from the printer's name, gets an empty or
 * false answer when that fails, and frees the handles on return. Sizes and sources leave here as
 * Qt strings and values copied out of CUPS memory, with names fit to show beside the keywords a
 * job needs.
 */
#include "CupsIpp.h"

#include <QPageSize>
#include <QSizeF>
#include <cups/cups.h>
#include <memory>

namespace tavrin::cups {

namespace {

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// A destination with what it supports; both empty when the printer is unknown.
struct Destination {
    // Declared before info because info is copied from it; members are destroyed in reverse, so
    // info goes first.
    std::unique_ptr<cups_dest_t, DestFree> dest;
    std::unique_ptr<cups_dinfo_t, DestInfoFree> info;

    explicit Destination(const QString& printer)
        : dest(printer.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr))
    {
        if (dest) info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    }
    explicit operator bool() const { return dest && info; }
};

// The printer's text when it has one, else the keyword made readable.
QString shownText(const char* localized, const QString& keyword)
{
    // A null from CUPS becomes an empty string here, so a missing translation falls through to the
    // keyword.
    const QString text = QString::fromUtf8(localized);
    return text.isEmpty() || text == keyword ? readableKeyword(keyword) : text;
}

QString sizeName(const cups_size_t& size)
{
    // Qt matches in points: 21000 x 29700 hundredths of a millimetre become about 595.28 x 841.89,
    // which is A4. Without a match the millimetres are shown, a width of 12345 as 123.45.
    const QSizeF points(hundredthsMmToPoints(size.width), hundredthsMmToPoints(size.length));
    const QPageSize::PageSizeId id = QPageSize::id(points, QPageSize::Point, QPageSize::FuzzyMatch);
    if (id != QPageSize::Custom) return QPageSize::name(id);
    return QStringLiteral("%1 x %2 mm").arg(size.width / 100.0).arg(size.length / 100.0);
}

// The plain PWG name a job's "media" takes; the database entry's own key may carry
// source, type or "_borderless".
QString jobMedia(const cups_size_t& size)
{
    if (const pwg_media_t* pwg = pwgMediaForSize(size.width, size.length); pwg && pwg->pwg) return QString::fromUtf8(pwg->pwg);
    return QString::fromUtf8(size.media);
}

} // namespace

QString readableKeyword(const QString& keyword)
{
    QString text = keyword;
    text.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    // Indexing needs the check for empty text; only the first letter is raised, so
    // "large-capacity" reads "Large capacity".
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

QList<OfferedSize> ippSizes(const QString& printer)
{
    QList<OfferedSize> sizes;
    Destination d(printer);
    if (!d) return sizes;
    QStringList seen;
    // The count, the index and the localized text must use the same flags, since an index has
    // meaning only within the list those flags select.
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        const QString media = jobMedia(size);
        if (seen.contains(media)) continue;   // borderless and per-tray twins of one size
        seen.append(media);
        const char* localized = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
        const QString name = QString::fromUtf8(localized);
        // A text that merely repeats the keyword counts as none, and the size is then named from
        // its dimensions.
        sizes.append({name.isEmpty() || name == QString::fromUtf8(size.media) ? sizeName(size) : name, media,
                      hundredthsMmToPoints(size.width), hundredthsMmToPoints(size.length)});
    }
    return sizes;
}

QList<PaperBin> ippBins(const QString& printer)
{
    QList<PaperBin> bins;
    Destination d(printer);
    if (!d) return bins;
    ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), CUPS_MEDIA_SOURCE);
    for (int i = 0; sources && i < ippGetCount(sources); ++i) {
        const char* keyword = ippGetString(sources, i, nullptr);
        if (!keyword) continue;
        const QString media = QString::fromUtf8(keyword);
        const char* localized = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), CUPS_MEDIA_SOURCE, keyword);
        // The position counts the bins kept so far, so a null keyword leaves no gap: "tray-1" as
        // the second bin gets 257 + 1 = 258.
        bins.append({binCode(media, static_cast<int>(bins.size())), shownText(localized, media), media});
    }
    return bins;
}

bool ippTakesCustomSizes(const QString& printer)
{
    Destination d(printer);
    if (!d) return false;
    ipp_attribute_t* media = cupsFindDestSupported(CUPS_HTTP_DEFAULT, d.dest.get(), d.info.get(), CUPS_MEDIA);
    for (int i = 0; media && i < ippGetCount(media); ++i)
        if (const char* keyword = ippGetString(media, i, nullptr); keyword && qstrncmp(keyword, "custom_min_", 11) == 0)
            return true;
    return false;
}

} // namespace tavrin::cups
