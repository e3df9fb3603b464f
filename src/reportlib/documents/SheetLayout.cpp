/*
 * Helpers for laying out printed sheets of labels, envelopes and the like: how many rows fit a
 * page, how an address, colour or font prints, and what the print job is called. The functions are
 * independent of one another, except that font sizes use the shared rounding.
 */
#include "SheetLayout.h"
#include "Printing.h"
#include "ReportRowSet.h"
#include "TextFile.h"

#include <QStringList>
#include <cmath>

namespace tavrin::reports::sheet {

QString sheetJobTitle(const QString& databaseFile, const SqlStatement& names, const QString& pattern, const QString& unnamed)
{
    // A query without a row leaves the three texts empty, so the title falls back to `unnamed`.
    const RowSet row = RowSet::fromQuery(databaseFile, names.text, names.values);
    const QString name = row.isEmpty() ? QString() : row.value(0, QStringLiteral("Name")).toString().simplified();
    const QString party = row.isEmpty() ? QString() : row.value(0, QStringLiteral("PartyName")).toString();
    const QString date = row.isEmpty() ? QString() : row.value(0, QStringLiteral("PartyDate")).toString();
    return printJobTitle(name.isEmpty() ? unnamed : pattern.arg(name), party, date);
}

// 2.5 gives 2 and 3.5 gives 4, under the default floating-point rounding mode.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

int sheetRows(double pageHeight, double topMargin, double bottomMargin, double labelHeight, double vPitch, long numberDown)
{
    constexpr double kRounding = 10;   // twips: a few lengths each rounded to a whole twip
    const double room = pageHeight - bottomMargin - topMargin - labelHeight + kRounding;
    // The first row needs just the label's height, each further one a full pitch. Page 15840,
    // margins 720 each, label and pitch 1440: room is 12970, 12970 / 1440 floors to 9, so 10 rows.
    // Were the lengths 2 twips short, the allowance of 10 would still keep the tenth. A negative
    // room or a pitch of zero gives 1.
    const int fit = room < 0 || vPitch <= 0 ? 1 : int(std::floor(room / vPitch)) + 1;
    return numberDown > 0 ? int(qMin<long>(numberDown, fit)) : fit;
}

QString printableAddress(const QString& label)
{
    QStringList kept;
    // A tab has no stops on a label: it prints as a blank.
    for (const QString& line : textLines(label))
        if (!line.trimmed().isEmpty()) kept << QString(line).replace(QLatin1Char('\t'), QLatin1Char(' '));
    return kept.join(QLatin1Char('\n'));
}

QColor colourOf(long rgb) { return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff)); }

QFont fontOf(const QString& name, double points, bool bold, bool italic)
{
    QFont f(name.isEmpty() ? QStringLiteral("Liberation Sans") : name);
    // Qt accepts only point sizes above zero, so tiny or zero sizes become 1.
    f.setPointSize(qMax(1, roundHalfEven(points)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace tavrin::reports::sheet
