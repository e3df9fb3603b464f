#include "CupsPpd.h"

#include <QFile>
#include <memory>

// The PPD calls are marked deprecated in favour of the destination API, which for a PPD queue
// gives the sizes sorted by area and without their names; the PPD keeps the driver's order and
// text, and is the only source of InputSlot.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace tavrin::cups {

namespace {

struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PpdFile = std::unique_ptr<ppd_file_t, PpdCloser>;

QString choiceText(const ppd_choice_t& choice)
{
    const QString text = QString::fromUtf8(choice.text).trimmed();
    return text.isEmpty() ? QString::fromUtf8(choice.choice) : text;
}

QString sizeName(ppd_file_t* ppd, const ppd_size_t& size)
{
    if (ppd_choice_t* choice = ppdFindChoice(ppdFindOption(ppd, "PageSize"), size.name))
        return choiceText(*choice);
    return QString::fromUtf8(size.name);
}

QList<OfferedSize> sizesOf(ppd_file_t* ppd)
{
    QList<OfferedSize> sizes;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        // The variable size stands for "any size" and has no dimensions of its own.
        if (qstrcmp(size.name, "Custom") == 0 || size.width <= 0 || size.length <= 0) continue;
        sizes.append({sizeName(ppd, size), QString::fromUtf8(size.name), size.width, size.length});
    }
    return sizes;
}

QList<PaperBin> binsOf(ppd_file_t* ppd)
{
    QList<PaperBin> bins;
    const ppd_option_t* slot = ppdFindOption(ppd, "InputSlot");
    if (!slot) return bins;
    for (int i = 0; i < slot->num_choices; ++i)
        bins.append({binCode(QString::fromUtf8(slot->choices[i].choice), i), choiceText(slot->choices[i]),
                     QString::fromUtf8(slot->choices[i].choice)});
    return bins;
}

} // namespace

std::optional<PpdPaper> readPpd(const QString& path)
{
    PpdFile ppd(ppdOpenFile(QFile::encodeName(path).constData()));
    if (!ppd) return std::nullopt;
    ppdLocalize(ppd.get());
    return PpdPaper{sizesOf(ppd.get()), binsOf(ppd.get()), ppd->variable_sizes != 0};
}

std::optional<PpdPaper> readPrinterPpd(const QString& printer)
{
    // The scheduler hands the PPD over as a temporary file that is ours to remove.
    const char* fetched = cupsGetPPD2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData());
    if (!fetched) return std::nullopt;
    const QString path = QFile::decodeName(fetched);
    auto paper = readPpd(path);
    QFile::remove(path);
    return paper;
}

} // namespace tavrin::cups

#pragma GCC diagnostic pop
