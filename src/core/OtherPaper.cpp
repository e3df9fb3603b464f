#include "OtherPaper.h"
#include "Prompt.h"

#include <QLocale>

namespace tavrin {

bool OtherPaper::agree(Printing& printing, const QString& printer, QSize page, PrintJobOptions& options)
{
    const auto instead = printing.paperInstead(printer, page);
    if (!instead) return true;
    if (holds(*instead, page)) {
        prompt().message(toldText(printer, page, *instead), MsgIcon::Information);
        return true;
    }
    const MsgButton answer = prompt().question(askedText(printer, page, *instead), YesNoCancel, Yes, MsgIcon::Question);
    if (answer == Cancel) return false;
    options.scaling = answer == No ? PrintJobOptions::Scaling::OwnSize : PrintJobOptions::Scaling::ShrinkToFit;
    return true;
}

QString OtherPaper::toldText(const QString& printer, QSize page, const PaperSize& instead)
{
    const QLocale locale;
    const auto inches = [&locale](int twips) { return locale.toString(twips / 1440.0, 'g', 3); };
    return QStringLiteral("The printer %1 has no paper of this page's size (%2 x %3 in). It will print on %4.")
        .arg(printer, inches(page.width()), inches(page.height()), instead.name);
}

QString OtherPaper::askedText(const QString& printer, QSize page, const PaperSize& instead)
{
    QString text = toldText(printer, page, instead);
    text.chop(1);
    return text + QStringLiteral(", which is smaller than the page.\n\nShrink the page to fit the paper? Yes shrinks "
                                 "it, No prints it at its own size, cut at the paper's edges, and Cancel does not print it.");
}

bool OtherPaper::holds(const PaperSize& paper, QSize page)
{
    return (paper.widthTwips >= page.width() && paper.heightTwips >= page.height()) ||
           (paper.widthTwips >= page.height() && paper.heightTwips >= page.width());
}

} // namespace tavrin
