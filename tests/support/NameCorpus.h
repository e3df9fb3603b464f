#pragma once
// The corpus of whole names of many cultures (tests/reference/corpus/names.txt, written by
// make-names) and the import grid a user maps them in. Header only: the import lives in a
// library the other support code does not link.
#include "ImportGrid.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

namespace tavrin::test {

// One name of the corpus, its title cell as written, and the split a person of its culture files.
struct CorpusName {
    QString culture, form, reading, whole, titleCell, title, first, last, suffix, partnerTitle, partnerFirst, partnerLast;

    // Whether its writing fixes the split on a desktop of this locale: "any" on every desktop, a
    // locale on a desktop of that language (whose suffixes it holds), "culture" on none.
    bool fixedUnder(const QLocale& desktop) const
    {
        if (reading == QLatin1String("any")) return true;
        return reading != QLatin1String("culture") && QLocale(reading).language() == desktop.language();
    }
};

// "title | first | last | suffix", and " + title | first | last" of a partner.
inline QString filedName(const QStringList& person, const QStringList& partner)
{
    QString text = person.join(QLatin1String(" | "));
    if (!partner.join(QString()).trimmed().isEmpty()) text += QStringLiteral(" + ") + partner.join(QLatin1String(" | "));
    return text;
}

inline QString filedName(const CorpusName& n)
{
    return filedName({n.title, n.first, n.last, n.suffix}, {n.partnerTitle, n.partnerFirst, n.partnerLast});
}

inline QList<CorpusName> nameCorpus()
{
    QList<CorpusName> names;
    QFile file(QStringLiteral(TAVRIN_FIXTURES_DIR "/../reference/corpus/names.txt"));
    if (!file.open(QIODevice::ReadOnly)) return names;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (line.startsWith(QLatin1Char('#')) || f.size() != 12) continue;
        names.append({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]});
    }
    return names;
}

// The names as a user imports them under the desktop's locale (Qt's default): each whole name in
// the first-name column beside its title and an empty last-name column, mapped Title, Last Name,
// First Name, every question answered by its default. Each row as filedName gives it.
inline QStringList importedNames(const QList<CorpusName>& names)
{
    QList<QStringList> rows;
    for (const CorpusName& n : names) rows.append({n.titleCell, n.whole, QString()});
    ImportGrid grid;
    grid.load(rows);
    for (const auto& [column, target] : {std::pair{1, "Title"}, std::pair{3, "Last Name"}, std::pair{2, "First Name"}}) {
        grid.setCell(1, column, QLatin1String(target));
        grid.cellEdited(1, column);
    }
    // The rightmost column the mapping row gives `target`, as the import reads it.
    const auto at = [&grid](int row, const char* target) {
        for (int c = grid.columnCount() - 1; c >= 1; --c)
            if (grid.cell(1, c) == QLatin1String(target)) return grid.cell(row, c).trimmed();
        return QString();
    };
    QStringList filed;
    for (int r = grid.firstDataRow(); r < grid.rowCount(); ++r)
        filed << filedName({at(r, "Title"), at(r, "First Name"), at(r, "Last Name"), at(r, "Suffix")},
                           {at(r, "Significant Other Title"), at(r, "Significant Other First Name"),
                            at(r, "Significant Other Last Name")});
    return filed;
}

} // namespace tavrin::test
