/*
 * Answers questions about printers and submits PDF jobs through CUPS, behind the Printing
 * interface. CupsPrinting reads a printer's PPD first and turns to IPP when there is none; it
 * keeps no answers, so each call asks the scheduler again. The Printing methods below it build on
 * those virtual calls to match a page to a listed size, pick a substitute and fill in the job's
 * media, which submitPdf later passes on. The rest makes job titles that stay telling when cut,
 * and gives access to the Printing object in use.
 */
#include "CupsIpp.h"
#include "CupsPaper.h"
#include "CupsPpd.h"
#include "Printing.h"

#include <QFileInfo>
#include <cups/cups.h>

namespace tavrin {

namespace {

// The replacement set by setPrinting, not owned; null means the built-in CupsPrinting is used.
Printing* g_printing = nullptr;

// The destinations the scheduler knows, fetched once per question so every answer is current.
class Destinations {
public:
    Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    // The object owns the array CUPS allocated, so a copy would free it a second time.
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    // Instances (lpoptions' "name/instance") are left out: a printer is listed once.
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < count_; ++i)
            if (!dests_[i].instance) list.append(QString::fromUtf8(dests_[i].name));
        return list;
    }
    QString defaultName() const
    {
        // Instances are not skipped here: when the default is an instance, its plain printer name
        // is returned.
        for (int i = 0; i < count_; ++i)
            if (dests_[i].is_default) return QString::fromUtf8(dests_[i].name);
        return {};
    }
    bool contains(const QString& printer) const { return find(printer) != nullptr; }
    // The result points into dests_ and is valid only as long as this object lives, so a caller
    // that reads it must keep the Destinations in a variable.
    cups_dest_t* find(const QString& printer) const
    {
        if (printer.isEmpty()) return nullptr;
        return cupsGetDest(printer.toUtf8().constData(), nullptr, count_, dests_);
    }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

QString destOption(const cups_dest_t& dest, const char* name)
{
    // An option that is not set comes back as null and becomes an empty string.
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

class CupsPrinting final : public Printing {
public:
    QStringList printers() override { return Destinations().names(); }

    QString defaultPrinter() override { return Destinations().defaultName(); }

    bool isAvailable(const QString& printer) override
    {
        const QString name = resolved(printer);
        Destinations dests;
        const cups_dest_t* dest = dests.find(name);
        // Only an explicit "false" or the stopped state rules a printer out; a destination that
        // reports neither option counts as available.
        return dest && destOption(*dest, "printer-is-accepting-jobs") != QLatin1String("false")
            && destOption(*dest, "printer-state") != QString::number(IPP_PSTATE_STOPPED);
    }

    QList<PaperSize> paperSizes(const QString& printer) override
    {
        const QString name = resolved(printer);
        // A PPD that could be read settles the answer even when it lists no sizes; IPP is asked
        // only without one.
        if (auto ppd = cups::readPrinterPpd(name)) return cups::codedPaperSizes(ppd->sizes);
        const auto sizes = cups::ippSizes(name);
        // Must follow ippSizes directly, because it judges the emptiness by the last error CUPS
        // recorded.
        if (sizes.isEmpty()) throwIfUnanswered(name);
        return cups::codedPaperSizes(sizes);
    }

    QList<PaperBin> bins(const QString& printer) override
    {
        const QString name = resolved(printer);
        if (auto ppd = cups::readPrinterPpd(name)) return ppd->bins;
        const auto bins = cups::ippBins(name);
        if (bins.isEmpty()) throwIfUnanswered(name);
        return bins;
    }

    // The user's own choice of paper for the printer (lpoptions), else the printer's default.
    std::optional<PaperSize> defaultPaper() override
    {
        // A null name asks for the user's default destination, with the options saved for it.
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest) return std::nullopt;
        // QByteArray copies the text, which matters because the destination that owns it is freed
        // before the keyword is used. A null result leaves it empty and lets the next source be
        // tried: "media", then "PageSize", then the printer's own default.
        QByteArray keyword = cupsGetOption("media", dest->num_options, dest->options);
        if (keyword.isEmpty()) keyword = cupsGetOption("PageSize", dest->num_options, dest->options);
        if (keyword.isEmpty())
            if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
                // The attribute belongs to info, so its text is copied into keyword before info is
                // freed.
                if (ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA))
                    keyword = ippGetString(media, 0, nullptr);
                cupsFreeDestInfo(info);
            }
        cupsFreeDests(1, dest);
        return cups::namedPaper(QString::fromUtf8(keyword));
    }

    QString customPaperMedia(const QString& printer, int widthTwips, int heightTwips) override
    {
        // Only whether a PPD can be read matters here; it decides between the "Custom." and the
        // PWG form of the name.
        return cups::customMedia(widthTwips, heightTwips, cups::readPrinterPpd(resolved(printer)).has_value());
    }

    bool takesCustomPaper(const QString& printer) override
    {
        const QString name = resolved(printer);
        if (auto ppd = cups::readPrinterPpd(name)) return ppd->customSizes;
        return cups::ippTakesCustomSizes(name);
    }

    // Returns the job's id, or 0 with a text in `error`, which may be null. The file and the
    // printer are checked first so that the common failures get a message of their own; success
    // clears `error`.
    int submitPdf(const QString& printer, const QString& pdfPath, const PrintJobOptions& options,
                  QString* error) override
    {
        auto fail = [error](const QString& text) {
            if (error) *error = text;
            return 0;
        };
        const QFileInfo file(pdfPath);
        if (pdfPath.isEmpty() || !file.isFile())
            return fail(QStringLiteral("The file \"%1\" does not exist.").arg(pdfPath));
        if (!file.isReadable()) return fail(QStringLiteral("The file \"%1\" cannot be read.").arg(pdfPath));

        const QString name = resolved(printer);
        if (name.isEmpty()) return fail(QStringLiteral("No printer is available."));
        if (!Destinations().contains(name)) return fail(QStringLiteral("The printer \"%1\" is not available.").arg(name));

        JobOptions job;
        // A count of zero or less prints one copy.
        job.add("copies", QString::number(qMax(1, options.copies)));
        if (!options.pageRanges.trimmed().isEmpty()) job.add("page-ranges", options.pageRanges.trimmed());
        if (!options.paperMedia.isEmpty()) job.add("media", options.paperMedia);
        if (!options.binMedia.isEmpty()) job.add(binOption(name), options.binMedia);
        // With Scaling::Printers neither option is sent, and the printer's own setting decides.
        // Otherwise both are sent and must agree, "fit" with "true" and "none" with "false".
        if (options.scaling != PrintJobOptions::Scaling::Printers) {
            const bool fit = options.scaling == PrintJobOptions::Scaling::ShrinkToFit;
            job.add("print-scaling", fit ? QStringLiteral("fit") : QStringLiteral("none"));
            job.add("fit-to-page", fit ? QStringLiteral("true") : QStringLiteral("false"));
        }

        const QString title = options.title.isEmpty() ? file.fileName() : options.title;
        const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.toUtf8().constData(),
                                      QFile::encodeName(file.absoluteFilePath()).constData(),
                                      title.toUtf8().constData(), job.count, job.options);
        if (id <= 0)
            return fail(QStringLiteral("The printer \"%1\" did not accept the job: %2")
                            .arg(name, QString::fromUtf8(cupsLastErrorString())));
        if (error) error->clear();
        return id;
    }

private:
    // Owns the option array of one job; count and options describe the same array and change
    // together.
    struct JobOptions {
        int count = 0;
        cups_option_t* options = nullptr;
        JobOptions() = default;
        JobOptions(const JobOptions&) = delete;
        JobOptions& operator=(const JobOptions&) = delete;
        ~JobOptions() { cupsFreeOptions(count, options); }
        void add(const char* name, const QString& value)
        {
            // CUPS may move the array as it grows, hence the address of the pointer, and returns
            // the new count. Adding a name already present replaces its value.
            count = cupsAddOption(name, value.toUtf8().constData(), count, &options);
        }
    };

    // Nothing listed: a printer that has no such lists is fine, one whose question failed is not.
    static void throwIfUnanswered(const QString& printer)
    {
        // The status and its text are read before the Destinations query below, which makes its
        // own request and can overwrite both. Success codes end at IPP_STATUS_OK_EVENTS_COMPLETE.
        // An error throws only if the scheduler still lists the printer; an unknown one simply has
        // empty lists.
        const ipp_status_t status = cupsLastError();
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND) return;
        const QString description = QString::fromUtf8(cupsLastErrorString());
        if (Destinations().contains(printer)) throw PrinterError(int(status), description);
    }

    // An empty name stands for the system's default printer.
    QString resolved(const QString& printer) { return printer.isEmpty() ? defaultPrinter() : printer; }

    // A PPD printer names its bins by InputSlot; a driverless one by IPP's media-source.
    static const char* binOption(const QString& printer)
    {
        // Fetches the PPD anew, so submitPdf asks only when a bin was chosen.
        return cups::readPrinterPpd(printer) ? "InputSlot" : CUPS_MEDIA_SOURCE;
    }
};

} // namespace

QString Printing::customPaperMedia(const QString&, int widthTwips, int heightTwips)
{
    // An implementation that does not override this is treated as having no PPD, and gets PWG
    // names.
    return cups::customMedia(widthTwips, heightTwips, false);
}

bool Printing::takesCustomPaper(const QString&) { return true; }

std::optional<PaperSize> Printing::defaultPaper() { return std::nullopt; }

QString Printing::printerToOffer(const QString& chosen)
{
    if (!chosen.isEmpty()) return chosen;
    const QString fallback = defaultPrinter();
    // With no default the first listed printer is offered; value(0) gives an empty string when the
    // list is empty too.
    return fallback.isEmpty() ? printers().value(0) : fallback;
}

// Drivers round sizes to whole points; half a millimetre tells every listed size apart.
static bool sizeFits(const PaperSize& s, QSize pageTwips)
{
    // 30 twips are 1.5 points, about 0.53 mm. A4 rounded to 595 points is 11900 twips against
    // 11906 and fits; Letter, 12240 wide, does not.
    const auto near = [](int a, int b) { return qAbs(a - b) <= 30; };
    return (near(s.widthTwips, pageTwips.width()) && near(s.heightTwips, pageTwips.height()))
        || (near(s.widthTwips, pageTwips.height()) && near(s.heightTwips, pageTwips.width()));
}

// The size matching the page in either orientation, or null. The size coded `current` is tried
// first, so that among several of the same dimensions the one already chosen is kept. The pointer
// goes into `sizes`, which must outlive it.
const PaperSize* listedSizeOf(const QList<PaperSize>& sizes, QSize pageTwips, int current)
{
    if (pageTwips.isEmpty()) return nullptr;
    for (const PaperSize& s : sizes)
        if (s.code == current && sizeFits(s, pageTwips)) return &s;
    for (const PaperSize& s : sizes)
        if (sizeFits(s, pageTwips)) return &s;
    return nullptr;
}

int Printing::paperCodeFor(const QString& printer, QSize pageTwips, int current)
{
    if (pageTwips.isEmpty()) return cups::CustomPaperCode;
    QList<PaperSize> sizes;
    try {
        sizes = paperSizes(printer);
    } catch (const PrinterError&) {
    }
    // A printer that is gone or cannot answer still takes a standard size by its own code.
    if (sizes.isEmpty()) return cups::standardPaperCode(pageTwips.width(), pageTwips.height());
    const PaperSize* listed = listedSizeOf(sizes, pageTwips, current);
    return listed ? listed->code : cups::CustomPaperCode;
}

// Gives the listed size a custom page will be printed on when the printer takes no sizes of a
// job's own: the smallest that holds the page either way up, else the largest there is. Nothing is
// returned when no substitute is needed, or when no sizes can be had.
std::optional<PaperSize> Printing::paperInstead(const QString& printer, QSize pageTwips)
{
    if (pageTwips.isEmpty() || takesCustomPaper(printer)) return std::nullopt;
    QList<PaperSize> sizes;
    try {
        sizes = paperSizes(printer);
    } catch (const PrinterError&) {
        return std::nullopt;
    }
    // The product needs 64 bits: A0, about 47679 x 67408 twips, is some 3.2 billion and exceeds a
    // 32-bit int.
    const auto area = [](const PaperSize& s) { return qint64(s.widthTwips) * s.heightTwips; };
    const auto holds = [&pageTwips](const PaperSize& s) {
        const int w = pageTwips.width(), h = pageTwips.height();
        return (s.widthTwips >= w && s.heightTwips >= h) || (s.widthTwips >= h && s.heightTwips >= w);
    };
    if (listedSizeOf(sizes, pageTwips)) return std::nullopt;
    const PaperSize* smallest = nullptr;
    const PaperSize* largest = nullptr;
    for (const PaperSize& s : sizes) {
        // For a Letter page with A4 and Legal listed, A4 is too narrow at 11906 twips, so Legal is
        // taken. The strict comparison keeps the first of two equal areas.
        if (holds(s) && (!smallest || area(s) < area(*smallest))) smallest = &s;
        if (!largest || area(s) > area(*largest)) largest = &s;
    }
    const PaperSize* chosen = smallest ? smallest : largest;
    return chosen ? std::optional<PaperSize>(*chosen) : std::nullopt;
}

void Printing::setJobPaper(PrintJobOptions& options, const QString& printer, int paperCode, QSize pageTwips)
{
    // Cleared first so that media from an earlier choice cannot stay behind; for an empty page it
    // remains empty and submitPdf sends no media at all.
    options.paperMedia.clear();
    if (pageTwips.isEmpty()) return;
    // A printer without sizes of a job's own prints a custom page on a listed size, or on
    // whatever it has loaded: the listed size it is told is the one the user was told of.
    const bool ownSizes = takesCustomPaper(printer);
    if (paperCode != cups::CustomPaperCode || !ownSizes) {
        // A PrinterError from paperSizes is not caught here and reaches the caller, unlike in
        // paperCodeFor and paperInstead.
        const QList<PaperSize> sizes = paperSizes(printer);
        if (const PaperSize* listed = listedSizeOf(sizes, pageTwips, paperCode)) {
            options.paperMedia = listed->media;
            return;
        }
    }
    if (!ownSizes)
        if (const auto instead = paperInstead(printer, pageTwips)) {
            options.paperMedia = instead->media;
            return;
        }
    // Reached for a custom page the printer accepts, for a size that is no longer listed, and when
    // there was no substitute to find.
    options.paperMedia = customPaperMedia(printer, pageTwips.width(), pageTwips.height());
}

namespace {

// A PDF queue names a job's file by the first characters of its title, this many; it writes each
// byte of a character beyond ASCII as an escape of four ("_303_266" for "ö").
constexpr qsizetype kTitleKept = 64;
// A name is never shortened below this: its start and its end still tell it.
constexpr qsizetype kShortestName = 7;
const QString kCut = QStringLiteral("...");

// What one UTF-16 unit costs in the queue's file name: its UTF-8 bytes times four beyond ASCII.
// "ö" has two bytes and costs 8, "€" has three and costs 12, and a surrogate pair costs 8 + 8 =
// 16.
qsizetype keptLength(QChar c)
{
    if (c.unicode() < 0x80) return 1;
    if (c.isSurrogate()) return 8;   // half of a four-byte character
    return c.unicode() < 0x800 ? 8 : 12;
}

qsizetype keptLength(QStringView text)
{
    qsizetype length = 0;
    for (const QChar c : text) length += keptLength(c);
    return length;
}

// `name` within `room` of what the queue keeps: its start, "..." and its end, which tells apart
// the names of a series ("... Dinner 1", "... Dinner 2"); whole characters only.
QString shortenedInTheMiddle(const QString& name, qsizetype room)
{
    if (keptLength(name) <= room) return name;
    qsizetype head = 0, used = 0;
    // The start gets at most half of what "..." leaves, and the end takes the rest. For 100 ASCII
    // characters and a room of 64, the head is 30 and the tail 31, which with the three dots makes
    // 64.
    while (head < name.size() && used + keptLength(name.at(head)) <= (room - kCut.size()) / 2)
        used += keptLength(name.at(head++));
    // A head ending in the first half of a pair gives that half back, along with its cost, so the
    // tail can use the room.
    if (head > 0 && name.at(head - 1).isHighSurrogate()) used -= keptLength(name.at(--head));
    qsizetype tail = name.size();
    while (tail > head && used + keptLength(name.at(tail - 1)) <= room - kCut.size())
        used += keptLength(name.at(--tail));
    // Likewise a tail must not begin with the second half of a pair; moving forward drops it.
    if (tail < name.size() && name.at(tail).isLowSurrogate()) ++tail;
    return name.left(head) + kCut + name.mid(tail);
}

} // namespace

QString printJobTitle(const QString& what, const QString& party, const QString& partyDate)
{
    const QString w = what.simplified(), name = party.simplified(), date = partyDate.simplified();
    if (name.isEmpty()) return w.isEmpty() ? QStringLiteral("Tavrin") : w;
    const QString before = (w.isEmpty() ? QString() : w + QStringLiteral(": ")) +
                           (date.isEmpty() ? QString() : date + QLatin1Char(' '));
    // Only the party's name is shortened. A prefix of 20 ASCII characters leaves it 44; one of 60
    // would leave 4, so the name gets kShortestName and the title runs past kTitleKept.
    return before + shortenedInTheMiddle(name, std::max(kShortestName, kTitleKept - keptLength(before)));
}

Printing& printing()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static CupsPrinting cups;
    return g_printing ? *g_printing : cups;
}

// The caller keeps ownership and must reset this to null, which brings back CUPS, before
// destroying the object.
void setPrinting(Printing* p) { g_printing = p; }

} // namespace tavrin
