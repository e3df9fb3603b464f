/*
 * Settles what happens when a page must go onto paper of another size. The printer is asked for
 * the paper it would use instead. If there is none, the job goes ahead unchanged; if that paper
 * holds the page, the user is only told, otherwise asked, and the answer is written into the job's
 * options. The remaining functions build the texts and work out the geometry, and keep no state.
 */
#include "OtherPaper.h"
#include "DesktopMeasure.h"
#include "Prompt.h"

#include <QLocale>
#include <cmath>

namespace tavrin {

bool OtherPaper::agree(Printing& printing, const QString& printer, QSize page, PrintJobOptions& options)
{
    const auto instead = printing.paperInstead(printer, page);
    if (!instead) return true;
    // Nothing is cut on paper that holds the page, so the options stay as the caller set them.
    if (holds(*instead, page)) {
        prompt().message(toldText(printer, page, *instead), MsgIcon::Information);
        return true;
    }
    const MsgButton answer = prompt().question(askedText(printer, page, *instead), YesNoCancel, Yes, MsgIcon::Question);
    if (answer == Cancel) return false;
    // Cancel has already returned, so every answer but No shrinks. Only No sets cutToPaper, in the
    // paper's listed orientation; sheetFor turns it to the page's shape.
    options.scaling = answer == No ? PrintJobOptions::Scaling::OwnSize : PrintJobOptions::Scaling::ShrinkToFit;
    if (answer == No) options.cutToPaper = QSize(instead->widthTwips, instead->heightTwips);
    return true;
}

QString OtherPaper::toldText(const QString& printer, QSize page, const PaperSize& instead)
{
    return QStringLiteral("The printer %1 has no paper of this page's size (%2). It will print on %3.")
        .arg(printer, sizeText(page), instead.name);
}

QString OtherPaper::sizeText(QSize page)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (metricDesktop()) {
        // Tenths of a millimetre tell the sizes apart: 210 x 297, 279.4 x 431.8.
        const auto mm = [&locale](int twips) {
            // Rounding to whole tenths first decides whether a decimal is shown: 11906 twips give
            // 2100 tenths and "210", 15840 give 2794 and "279.4".
            const double tenths = std::round(twips * 254.0 / 1440.0);
            return locale.toString(tenths / 10.0, 'f', std::fmod(tenths, 10.0) == 0 ? 0 : 1);
        };
        return QStringLiteral("%1 x %2 mm").arg(mm(page.width()), mm(page.height()));
    }
    const auto inches = [&locale](int twips) { return locale.toString(twips / 1440.0, 'g', 3); };
    return QStringLiteral("%1 x %2 in").arg(inches(page.width()), inches(page.height()));
}

QString OtherPaper::askedText(const QString& printer, QSize page, const PaperSize& instead)
{
    QString text = toldText(printer, page, instead);
    // Drops the full stop that ends toldText so that the sentence can run on; that text must keep
    // ending in a single mark.
    text.chop(1);
    return text + QStringLiteral(", which is smaller than the page.\n\nShrink the page to fit the paper? Yes shrinks "
                                 "it, No prints it at its own size, cut at the paper's edges, and Cancel does not print it.");
}

QSizeF OtherPaper::sheetFor(QSize paper, QSizeF page)
{
    // A square page counts as upright. For a wide page, paper of 12240 x 15840 becomes a sheet of
    // 15840 x 12240.
    const bool wide = page.width() > page.height();
    return (paper.width() > paper.height()) == wide ? QSizeF(paper) : QSizeF(paper).transposed();
}

bool OtherPaper::holds(const PaperSize& paper, QSize page)
{
    return (paper.widthTwips >= page.width() && paper.heightTwips >= page.height()) ||
           (paper.widthTwips >= page.height() && paper.heightTwips >= page.width());
}

} // namespace tavrin
