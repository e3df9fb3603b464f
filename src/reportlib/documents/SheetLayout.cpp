#include "SheetLayout.h"
#include "Printing.h"
#include "ReportRowSet.h"
#include "TextFile.h"

#include <QStringList>
#include <cmath>

namespace tavrin::reports::sheet {

QString sheetJobTitle(const QString& databaseFile, const SqlStatement& names, const QString& pattern, const QString& unnamed)
{
    const RowSet row = RowSet::fromQuery(databaseFile, names.text, names.values);
    const QString name = row.isEmpty() ? QString() : row.value(0, QStringLiteral("Name")).toString().simplified();
    const QString party = row.isEmpty() ? QString() : row.value(0, QStringLiteral("PartyName")).toString();
    const QString date = row.isEmpty() ? QString() : row.value(0, QStringLiteral("PartyDate")).toString();
    return printJobTitle(name.isEmpty() ? unnamed : pattern.arg(name), party, date);
}

int roundHalfEven(double value) { return int(std::nearbyint(value)); }

int labelsPerColumn(int pageHeight, int topMargin, int bottomMargin, int labelHeight, int vPitch)
{
    const int room = pageHeight - bottomMargin - topMargin - labelHeight;
    if (room < 0 || vPitch <= 0) return 1;
    return room / vPitch + 1;
}

QString printableAddress(const QString& label)
{
    QStringList kept;
    for (const QString& line : textLines(label))
        if (!line.trimmed().isEmpty()) kept << line;
    return kept.join(QLatin1Char('\n'));
}

QColor colourOf(long rgb) { return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff)); }

QFont fontOf(const QString& name, double points, bool bold, bool italic)
{
    QFont f(name.isEmpty() ? QStringLiteral("Liberation Sans") : name);
    f.setPointSize(qMax(1, roundHalfEven(points)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace tavrin::reports::sheet
