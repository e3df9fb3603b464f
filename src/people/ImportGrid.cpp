#include "ImportGrid.h"
#include "BusyCursor.h"
#include "Prompt.h"
#include "WholeName.h"

#include <algorithm>

namespace tavrin {

namespace {
const QString kAnd = QStringLiteral(" and ");
const QString kAmp = QStringLiteral(" & ");
const QString kMappingCaption = QStringLiteral("Column Name:");

QString header(int column) { return QStringLiteral("Column %1").arg(column); }

bool hasCouple(const QString& text) { return text.contains(kAnd) || text.contains(kAmp); }

QString twoNamesQuestion(const QString& what, const QString& column, const QString& target)
{
    const QString p = productName();
    return p + QStringLiteral(" has determined that you have two ") + what + QStringLiteral(" in the ") + column
           + QStringLiteral(" column.  ") + p + QLatin1Char(' ')
           + QStringLiteral("tracks family and friends as individuals (a primary family member and a significant other). ")
           + QStringLiteral("Would you like ") + p + QStringLiteral(" to map the second name to the \"") + target
           + QStringLiteral("\" column?");
}

QString firstLastQuestion()
{
    const QString p = productName();
    return p + QStringLiteral(" has suspects that you have the first name and last name in the same column in some of the rows.  ")
           + p + QLatin1Char(' ')
           + QStringLiteral("tracks family and friends by first name and last name in two seperate fields. ")
           + QStringLiteral("Would you like ") + p
           + QStringLiteral(" to remove the last name from the first name field and copy it to the \"Last Name\" column?");
}
} // namespace

bool splitCouple(const QString& text, QString* left, QString* right)
{
    const QString sep = text.contains(kAnd) ? kAnd : (text.contains(kAmp) ? kAmp : QString());
    if (sep.isEmpty()) return false;
    const qsizetype at = text.indexOf(sep);
    *left = text.left(at).trimmed();
    *right = text.mid(at + sep.size()).trimmed();
    return true;
}

const QStringList& ImportGrid::targetTexts()
{
    static const QStringList targets = {
        QStringLiteral("Title"), QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Suffix"),
        QStringLiteral("Address (Line 1)"), QStringLiteral("Address (Line 2)"), QStringLiteral("City"),
        QStringLiteral("State"), QStringLiteral("Postal Code"), QStringLiteral("Country"), QStringLiteral("Casual Name"),
        QStringLiteral("Category"), QStringLiteral("Home Phone"), QStringLiteral("Work Phone"), QStringLiteral("Fax"),
        QStringLiteral("Personal Mobile Phone"), QStringLiteral("Business Mobile Phone"),
        QStringLiteral("Personal E-Mail"), QStringLiteral("Business E-Mail"), QStringLiteral("Significant Other Title"),
        QStringLiteral("Significant Other First Name"), QStringLiteral("Significant Other Last Name"),
        QStringLiteral("Significant Other Casual Name")};
    return targets;
}

ImportGrid::ImportGrid() { clear(); }

void ImportGrid::clear()
{
    cells_ = {QStringList{QString()}};
    splitMarks_ = {NotSplit};
    columns_ = 1;
    secondNames_ = firstLast_ = partnerFirstLast_ = false;
    dataRowCount_ = 0;
}

void ImportGrid::load(QList<QStringList> fileRows)
{
    clear();
    int width = 1;
    for (const QStringList& r : fileRows) width = qMax(width, int(r.size()) + 1);
    columns_ = width;
    cells_[0] = QStringList(columns_, QString());
    for (int c = 1; c < columns_; ++c) cells_[0][c] = header(c);
    QStringList mapping(columns_, QString());
    mapping[0] = kMappingCaption;
    cells_.reserve(fileRows.size() + 2);
    cells_.append(mapping);
    // Each file row gains its number cell in front and its width; built once, in place.
    for (QStringList& r : fileRows) {
        r.prepend(QString());
        r.resize(columns_);
        cells_.append(std::move(r));
    }
    splitMarks_ = QList<SplitMark>(cells_.size(), NotSplit);
    numberRows();
}

QString ImportGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return QString();
    return cells_[row][column];
}

void ImportGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return;
    cells_[row][column] = text;
}

void ImportGrid::setFirstRowNames(bool on)
{
    firstRowNames_ = on;
    numberRows();
}

void ImportGrid::numberRows()
{
    int start = 2;
    if (firstRowNames_) {
        if (rowCount() > 2) cells_[2][0].clear();
        start = 3;
    }
    int n = 0;
    for (int r = start; r < rowCount(); ++r) cells_[r][0] = QString::number(++n);
    dataRowCount_ = n;
}

QStringList ImportGrid::mappingChoices(int column) const
{
    QStringList choices{QStringLiteral(" ")};
    for (const QString& t : targetTexts()) {
        bool takenElsewhere = false;
        for (int c = 1; c < columns_; ++c)
            if (c != column && cells_.size() > 1 && cells_[1][c] == t) takenElsewhere = true;
        if (!takenElsewhere) choices << t;
    }
    choices << QString();   // the list ends with an empty entry
    return choices;
}

int ImportGrid::columnMapped(const QString& target) const
{
    if (rowCount() < 2) return -1;
    int found = -1;
    for (int c = 0; c < columns_; ++c)
        if (cells_[1][c] == target) found = c;
    return found;
}

int ImportGrid::appendColumn(const QString& mapping, bool withHeader)
{
    for (QStringList& r : cells_) r.append(QString());
    const int c = columns_++;
    if (withHeader) cells_[0][c] = header(c);
    if (rowCount() > 1) cells_[1][c] = mapping;
    return c;
}

bool ImportGrid::anyDataCellHasCouple(int column) const
{
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (hasCouple(cells_[r][column])) return true;
    return false;
}

void ImportGrid::ensureSignificantLastNames(int lastColumn, bool headed)
{
    if (lastColumn < 0) return;
    int sl = columnMapped(QStringLiteral("Significant Other Last Name"));
    if (sl < 0) sl = appendColumn(QStringLiteral("Significant Other Last Name"), headed);
    // Only an empty partner last name takes the primary's: one the file or an earlier answer gave
    // is the partner's own.
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (splitMarks_[r] != NotSplit && cells_[r][sl].trimmed().isEmpty()) cells_[r][sl] = cells_[r][lastColumn];
}

void ImportGrid::splitTitles(int column)
{
    secondNames_ = true;
    const int added = appendColumn(QStringLiteral("Significant Other Title"), true);
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        QString left, right;
        if (!splitCouple(cells_[r][column], &left, &right)) continue;
        cells_[r][column] = left;
        cells_[r][added] = right;
        if (splitMarks_[r] == NotSplit) splitMarks_[r] = TitleSplit;
    }
    ensureSignificantLastNames(columnMapped(QStringLiteral("Last Name")), false);
}

void ImportGrid::splitFirstNames(int column)
{
    BusyCursor busy;
    secondNames_ = true;
    const int added = appendColumn(QStringLiteral("Significant Other First Name"), true);
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        QString left, right;
        if (!splitCouple(cells_[r][column], &left, &right)) continue;
        QString second = right;
        if (const auto name = splitWholeName(right)) {
            // "John and Mary Smith": the family name after Mary belongs to John as well.
            second = name->first;
            left += QLatin1Char(' ') + name->last;
        }
        cells_[r][column] = left.trimmed();
        cells_[r][added] = second.trimmed();
        splitMarks_[r] = FirstNameSplit;
    }
    ensureSignificantLastNames(columnMapped(QStringLiteral("Last Name")), false);
}

// A row whose first-name cell seems to end in a last name: the trimmed cell holds a blank and
// the row's last name is empty or the same word. A partner's first names split off a couple
// ("Mary Ann" of "John and Mary Ann Smith") are no whole name.
bool ImportGrid::holdsWholeName(int row, int firstColumn, int lastColumn, bool partner) const
{
    if (partner && splitMarks_[row] == FirstNameSplit) return false;
    const auto name = splitWholeName(cells_[row][firstColumn]);
    if (!name) return false;
    const QString existing = lastColumn < 0 ? QString() : cells_[row][lastColumn].trimmed();
    return existing.isEmpty() || existing.compare(name->last, Qt::CaseInsensitive) == 0;
}

bool ImportGrid::anyRowHoldsWholeName(int firstColumn, int lastColumn, bool partner) const
{
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (holdsWholeName(r, firstColumn, lastColumn, partner)) return true;
    return false;
}

void ImportGrid::moveLastNames(int firstColumn, int lastColumn, int partnerLastColumn, bool partner)
{
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        // Never overwrite a last name; a tail that repeats it is simply dropped.
        if (!holdsWholeName(r, firstColumn, lastColumn, partner)) continue;
        const WholeName name = *splitWholeName(cells_[r][firstColumn]);
        cells_[r][firstColumn] = name.first;
        if (cells_[r][lastColumn].trimmed().isEmpty()) cells_[r][lastColumn] = name.last;
        if (partnerLastColumn >= 0 && splitMarks_[r] != NotSplit && cells_[r][partnerLastColumn].trimmed().isEmpty())
            cells_[r][partnerLastColumn] = cells_[r][lastColumn];
    }
}

// One question covers the primary's first-name column and the partner's: an address book's
// partner cell often holds the partner's whole name.
bool ImportGrid::askToMoveLastNames()
{
    const int firstColumn = columnMapped(QStringLiteral("First Name"));
    const int lastColumn = columnMapped(QStringLiteral("Last Name"));
    const int partnerFirstColumn = columnMapped(QStringLiteral("Significant Other First Name"));
    int partnerLastColumn = columnMapped(QStringLiteral("Significant Other Last Name"));
    const bool primary = !firstLast_ && firstColumn >= 0 && lastColumn >= 0 && anyRowHoldsWholeName(firstColumn, lastColumn, false);
    const bool partner = !partnerFirstLast_ && partnerFirstColumn >= 0
                         && anyRowHoldsWholeName(partnerFirstColumn, partnerLastColumn, true);
    if (!primary && !partner) return false;
    if (prompt().question(firstLastQuestion(), YesNo, Yes) != Yes) return false;
    BusyCursor busy;
    if (primary) {
        moveLastNames(firstColumn, lastColumn, partnerLastColumn, false);
        firstLast_ = true;
    }
    if (partner) {
        if (partnerLastColumn < 0) partnerLastColumn = appendColumn(QStringLiteral("Significant Other Last Name"), true);
        moveLastNames(partnerFirstColumn, partnerLastColumn, -1, true);
        partnerFirstLast_ = true;
    }
    return true;
}

bool ImportGrid::cellEdited(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return false;
    const QString t = cells_[row][column];
    bool split = false;

    if (t == QLatin1String("Title") && anyDataCellHasCouple(column)) {
        if (prompt().question(twoNamesQuestion(QStringLiteral("titles"), QStringLiteral("title"),
                                               QStringLiteral("Significant Other Title")),
                              YesNo, Yes) == Yes) {
            splitTitles(column);
            split = true;
        }
    }
    if (t == QLatin1String("First Name") && anyDataCellHasCouple(column)) {
        if (prompt().question(twoNamesQuestion(QStringLiteral("names"), QStringLiteral("first name"),
                                               QStringLiteral("Significant Other First Name")),
                              YesNo, Yes) == Yes) {
            splitFirstNames(column);
            split = true;
        }
    }
    // Added here, the significant other's last-name column is headed like the file's columns.
    if (t == QLatin1String("Last Name") && secondNames_) ensureSignificantLastNames(column, true);

    const bool moved = askToMoveLastNames();
    return split || moved;
}

int ImportGrid::deleteRows(int current, QList<int> selected)
{
    if (selected.isEmpty()) selected = {current};
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    const QString refusal = QStringLiteral("You cannot delete the first row. This is used for mapping your columns to ")
                            + productName() + QStringLiteral(" columns.");
    if (current == 1) {
        for (int i = 0; i < selected.size(); ++i) prompt().message(refusal, MsgIcon::Information);
        return current;
    }
    if (selected.contains(1)) prompt().message(refusal, MsgIcon::Information);
    // The names row going takes the option with it, so no data row becomes the names row.
    if (firstRowNames_ && selected.contains(2)) firstRowNames_ = false;
    for (auto row = selected.crbegin(); row != selected.crend(); ++row) {
        if (*row < 2 || *row >= rowCount()) continue;
        cells_.removeAt(*row);
        splitMarks_.removeAt(*row);
    }
    numberRows();
    if (current < rowCount()) return current;
    return rowCount() > 1 ? rowCount() - 1 : 1;
}

void ImportGrid::deleteColumns(QList<int> selected)
{
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    for (auto column = selected.crbegin(); column != selected.crend(); ++column) {
        if (*column < 1 || *column >= columns_) continue;
        for (QStringList& r : cells_) r.removeAt(*column);
        --columns_;
    }
    for (int c = 1; c < columns_; ++c) cells_[0][c] = header(c);
}

QList<QStringList> ImportGrid::fileRows() const
{
    QList<QStringList> rows;
    for (int r = 2; r < rowCount(); ++r) rows.append(cells_[r].mid(1));
    return rows;
}

} // namespace tavrin
