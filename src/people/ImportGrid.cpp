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

const QString kTitle = QStringLiteral("Title");
const QString kFirstName = QStringLiteral("First Name");
const QString kLastName = QStringLiteral("Last Name");
const QString kSuffix = QStringLiteral("Suffix");
const QString kPartnerTitle = QStringLiteral("Significant Other Title");
const QString kPartnerFirstName = QStringLiteral("Significant Other First Name");
const QString kPartnerLastName = QStringLiteral("Significant Other Last Name");

// The word a couple is joined with in the desktop's language, beside " and " and " & ".
QString ownCoupleJoiner(QLocale::Language language)
{
    switch (language) {
    case QLocale::German: return QStringLiteral(" und ");
    case QLocale::French: return QStringLiteral(" et ");
    case QLocale::Spanish: return QStringLiteral(" y ");
    case QLocale::Portuguese:
    case QLocale::Italian: return QStringLiteral(" e ");
    case QLocale::Dutch: return QStringLiteral(" en ");
    case QLocale::Swedish: return QStringLiteral(" och ");
    case QLocale::Danish:
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk: return QStringLiteral(" og ");
    case QLocale::Catalan:
    case QLocale::Polish: return QStringLiteral(" i ");
    default: return {};
    }
}

// The separator a couple's cell is split at: " and " when the cell holds it, then the desktop's
// own word, then " & "; empty when it holds none.
QString coupleSeparator(const QString& text)
{
    const QString own = ownCoupleJoiner(QLocale().language());
    for (const QString& sep : {kAnd, own, kAmp})
        if (!sep.isEmpty() && text.contains(sep)) return sep;
    return {};
}

// A title as an address book writes it before a couple's names ("Mr. and Mrs. John", "M. et Mme Luc").
bool isTitle(const QString& word)
{
    static const QStringList titles{QStringLiteral("mr"),   QStringLiteral("mrs"),  QStringLiteral("ms"),
                                    QStringLiteral("miss"), QStringLiteral("mx"),   QStringLiteral("dr"),
                                    QStringLiteral("prof"), QStringLiteral("rev"),  QStringLiteral("m"),
                                    QStringLiteral("mme"),  QStringLiteral("mlle"), QStringLiteral("herr"),
                                    QStringLiteral("frau"), QStringLiteral("sr"),   QStringLiteral("sra"),
                                    QStringLiteral("srta")};
    QString w = word.trimmed();
    if (w.endsWith(QLatin1Char('.'))) w.chop(1);
    return titles.contains(w.toLower());
}

bool sameText(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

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
    const QString sep = coupleSeparator(text);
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
    history_ = {RowHistory{}};
    columns_ = 1;
    addedColumns_ = {false};
    secondNames_ = firstLast_ = partnerFirstLast_ = false;
    dataRowCount_ = 0;
}

void ImportGrid::load(QList<QStringList> fileRows)
{
    clear();
    int width = 1;
    for (const QStringList& r : fileRows) width = qMax(width, int(r.size()) + 1);
    columns_ = width;
    addedColumns_ = QList<bool>(columns_, false);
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
    history_ = QList<RowHistory>(cells_.size());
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
            if (c != column && cells_.size() > 1 && cells_[1][c] == t && !takesOverFrom(column, c)) takenElsewhere = true;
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

bool ImportGrid::takesOverFrom(int column, int other) const
{
    return other < addedColumns_.size() && addedColumns_[other] && !(column < addedColumns_.size() && addedColumns_[column]);
}

int ImportGrid::columnTakenOver(int column) const
{
    if (rowCount() < 2 || column < 1 || column >= columns_ || cells_[1][column].trimmed().isEmpty()) return -1;
    for (int c = 1; c < columns_; ++c)
        if (c != column && cells_[1][c] == cells_[1][column] && takesOverFrom(column, c)) return c;
    return -1;
}

void ImportGrid::takeOverAddedColumn(int column)
{
    const int added = columnTakenOver(column);
    if (added < 0) return;
    const QString target = cells_[1][column];
    const int lastColumn = columnMapped(kLastName), partnerFirstColumn = columnMapped(kPartnerFirstName);
    QList<int> restored;
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        const QString given = cells_[r][column].trimmed(), split = cells_[r][added].trimmed();
        if (split.isEmpty() || sameText(given, split)) continue;
        // An empty cell takes what the split put beside it, and so does one that says what the
        // split found ("Luc" beside "Marie et Luc Gagnon", now "Luc" and "Gagnon").
        if (leftForSplit(given, history_[r].parts.value(target))) {
            cells_[r][column] = cells_[r][added];
        } else if (target == kPartnerLastName) {
            // The file names the partner's last name: a copy of the household's gives way to it,
            // and a name of the partner's own goes back onto their first names.
            if (!(lastColumn >= 0 && sameText(split, cells_[r][lastColumn])) && partnerFirstColumn >= 0 && partnerFirstColumn != added)
                cells_[r][partnerFirstColumn] = (cells_[r][partnerFirstColumn].trimmed() + QLatin1Char(' ') + split).trimmed();
        } else {
            restore(r);   // the file says otherwise: the row as the file wrote it
            restored << r;
        }
    }
    for (QStringList& r : cells_) r.removeAt(added);
    for (RowHistory& h : history_)
        if (added < h.before.size()) h.before.removeAt(added);
    addedColumns_.removeAt(added);
    --columns_;
    for (int c = 1; c < columns_; ++c)
        if (!cells_[0][c].isEmpty()) cells_[0][c] = header(c);
    // A row gone back is split again as the user answered for whole names, as it would have
    // been had the file's column been mapped first.
    const int firstColumn = columnMapped(kFirstName);
    if (firstLast_ && !restored.isEmpty() && firstColumn >= 0 && lastColumn >= 0)
        moveLastNames(firstColumn, columnMapped(kLastName), columnMapped(kPartnerLastName), false, restored);
}

int ImportGrid::columnFor(const QString& target, bool headed)
{
    const int c = columnMapped(target);
    return c >= 0 ? c : appendColumn(target, headed);
}

bool ImportGrid::leftForSplit(const QString& given, const QString& part)
{
    const QString g = given.trimmed(), p = part.trimmed();
    if (g.isEmpty()) return true;
    return !p.isEmpty() && (p.compare(g, Qt::CaseInsensitive) == 0 || p.startsWith(g + QLatin1Char(' '), Qt::CaseInsensitive));
}

void ImportGrid::remember(int row)
{
    if (history_[row].before.isEmpty()) history_[row].before = cells_[row];
}

void ImportGrid::restore(int row)
{
    RowHistory& h = history_[row];
    if (h.before.isEmpty()) return;
    // Columns added since hold nothing of the file's.
    for (int c = 1; c < columns_; ++c) cells_[row][c] = c < h.before.size() ? h.before[c] : QString();
    h = {};
    splitMarks_[row] = NotSplit;
}

int ImportGrid::appendColumn(const QString& mapping, bool withHeader)
{
    for (QStringList& r : cells_) r.append(QString());
    addedColumns_.append(true);
    const int c = columns_++;
    if (withHeader) cells_[0][c] = header(c);
    if (rowCount() > 1) cells_[1][c] = mapping;
    return c;
}

bool ImportGrid::holdsCouple(int row, int column) const
{
    const QString& text = cells_[row][column];
    const QString sep = coupleSeparator(text);
    if (sep.isEmpty()) return false;
    // "y", "e" and "i" also join two surnames ("Jose Ortega y Gasset"): a cell of a row that has
    // no last name of its own is a couple only when its last name holds no such joiner.
    if (sep.trimmed().size() != 1) return true;
    const int lastColumn = columnMapped(kLastName);
    if (lastColumn >= 0 && !cells_[row][lastColumn].trimmed().isEmpty()) return true;
    const auto name = splitWholeName(text);
    return !name || !(QLatin1Char(' ') + name->last + QLatin1Char(' ')).contains(sep);
}

bool ImportGrid::anyDataCellHasCouple(int column) const
{
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (holdsCouple(r, column)) return true;
    return false;
}

void ImportGrid::ensureSignificantLastNames(int lastColumn, bool headed)
{
    if (lastColumn < 0) return;
    int sl = columnMapped(kPartnerLastName);
    if (sl < 0) sl = appendColumn(kPartnerLastName, headed);
    // Only an empty partner last name takes the primary's: one the file or an earlier answer gave
    // is the partner's own.
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (splitMarks_[r] != NotSplit && cells_[r][sl].trimmed().isEmpty()) cells_[r][sl] = cells_[r][lastColumn];
}

// A split fills only what the file left empty: a partner's column the file already maps keeps
// its values, and a row whose partner the file names otherwise is left as written.
void ImportGrid::splitTitles(int column)
{
    secondNames_ = true;
    const int added = columnFor(kPartnerTitle, true);
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        QString left, right;
        if (!holdsCouple(r, column) || !splitCouple(cells_[r][column], &left, &right)) continue;
        if (!leftForSplit(cells_[r][added], right)) continue;
        remember(r);
        cells_[r][column] = left;
        cells_[r][added] = right;
        history_[r].parts.insert(kPartnerTitle, right);
        if (splitMarks_[r] == NotSplit) splitMarks_[r] = TitleSplit;
    }
    ensureSignificantLastNames(columnMapped(kLastName), false);
}

void ImportGrid::splitFirstNames(int column)
{
    BusyCursor busy;
    secondNames_ = true;
    const int added = columnFor(kPartnerFirstName, true);
    const int lastColumn = columnMapped(kLastName);
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        QString left, right;
        if (!holdsCouple(r, column) || !splitCouple(cells_[r][column], &left, &right)) continue;
        if (splitTitledCouple(r, column, left, right) || !leftForSplit(cells_[r][added], right)) continue;
        remember(r);
        cells_[r][column] = left;
        cells_[r][added] = right;
        history_[r].parts.insert(kPartnerFirstName, right);
        splitMarks_[r] = PartnerNameUnsettled;
        if (lastColumn >= 0) settlePartnerFirstName(r, column, added, lastColumn, false);
    }
    ensureSignificantLastNames(lastColumn, false);
}

// "Mr. and Mrs. John" beside Smith is one person with two titles: John Smith, Mr. and Mrs.
// A title the file gives otherwise leaves the cell as written.
bool ImportGrid::splitTitledCouple(int row, int column, const QString& left, const QString& right)
{
    if (!isTitle(left)) return false;
    const qsizetype blank = right.indexOf(QLatin1Char(' '));
    const QString partnerTitle = blank < 0 ? right : right.left(blank);
    if (!isTitle(partnerTitle)) return false;
    const int titleColumn = columnMapped(kTitle), partnerTitleColumn = columnMapped(kPartnerTitle);
    if ((titleColumn >= 0 && !leftForSplit(cells_[row][titleColumn], left))
        || (partnerTitleColumn >= 0 && !leftForSplit(cells_[row][partnerTitleColumn], partnerTitle)))
        return true;
    remember(row);
    const QString rest = blank < 0 ? QString() : right.mid(blank + 1).trimmed();
    cells_[row][column] = rest;
    history_[row].parts.insert(kFirstName, rest);
    const int title = columnFor(kTitle, true);
    if (cells_[row][title].trimmed().isEmpty()) cells_[row][title] = left;
    const int partner = columnFor(kPartnerTitle, true);
    if (cells_[row][partner].trimmed().isEmpty()) cells_[row][partner] = partnerTitle;
    history_[row].parts.insert(kTitle, left);
    history_[row].parts.insert(kPartnerTitle, partnerTitle);
    splitMarks_[row] = TitleSplit;
    return true;
}

// Whether the partner's part of a couple ends in the household's last name is known only from
// the row's last name: "Mary Smith" beside Smith repeats it, "Mary Ann" beside Smith holds first
// names only. With no last name, "John and Mary Smith" gives the family name to both (the
// whole-name question then moves it), while in "Anna Keller und Marco Rossi" each keeps their own.
// The partner has no suffix of their own, so it stays on their last name ("Jones Jr."); a
// partner's last name the file gives otherwise keeps the partner's part whole.
void ImportGrid::settlePartnerFirstName(int row, int firstColumn, int partnerFirstColumn, int lastColumn, bool headed)
{
    splitMarks_[row] = FirstNameSplit;
    const QString part = cells_[row][partnerFirstColumn];
    const auto name = splitPartnersWholeName(part);
    if (!name || name->last.isEmpty()) return;
    const QString household = cells_[row][lastColumn].trimmed();
    if (household.isEmpty() && !splitWholeName(cells_[row][firstColumn])) {
        cells_[row][firstColumn] = (cells_[row][firstColumn] + QLatin1Char(' ') + name->last).trimmed();
        cells_[row][partnerFirstColumn] = name->first;
        return;
    }
    if (!household.isEmpty()) {
        const auto plain = splitWholeName(part);
        if (!plain || !sameText(household, plain->last)) return;
    }
    int partnerLastColumn = columnMapped(kPartnerLastName);
    const QString own = partnerLastColumn < 0 ? QString() : cells_[row][partnerLastColumn].trimmed();
    if (!own.isEmpty() && !sameText(own, name->last)) return;
    if (partnerLastColumn < 0) partnerLastColumn = appendColumn(kPartnerLastName, headed);
    if (own.isEmpty()) cells_[row][partnerLastColumn] = name->last;
    cells_[row][partnerFirstColumn] = name->first;
}

void ImportGrid::settlePartnerFirstNames(int lastColumn)
{
    const int firstColumn = columnMapped(kFirstName), partnerFirstColumn = columnMapped(kPartnerFirstName);
    if (firstColumn < 0 || partnerFirstColumn < 0) return;
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (splitMarks_[r] == PartnerNameUnsettled) settlePartnerFirstName(r, firstColumn, partnerFirstColumn, lastColumn, true);
}

// A row whose first-name cell seems to end in a last name: the trimmed cell holds a blank and
// the row's last name is empty or the same word. A partner's first names split off a couple
// ("Mary Ann" of "John and Mary Ann Smith") are no whole name.
std::optional<WholeName> ImportGrid::wholeNameIn(int row, int firstColumn, int lastColumn, bool partner) const
{
    if (partner && (splitMarks_[row] == FirstNameSplit || splitMarks_[row] == PartnerNameUnsettled)) return std::nullopt;
    const QString& text = cells_[row][firstColumn];
    auto name = partner ? splitPartnersWholeName(text) : splitWholeName(text);
    // After both titles, one word or a name that starts with a particle is the family's name:
    // "Mr. and Mrs. Smith", "Mr. and Mrs. de la Cruz".
    const QString rest = history_[row].parts.value(kFirstName);
    if (!partner && splitMarks_[row] == TitleSplit && !rest.isEmpty() && sameText(rest, text)
        && (!rest.contains(QLatin1Char(' ')) || rest.front().isLower()))
        name = WholeName{QString(), rest, QString()};
    if (!name) return std::nullopt;
    const QString existing = lastColumn < 0 ? QString() : cells_[row][lastColumn].trimmed();
    if (!name->last.isEmpty() && !existing.isEmpty() && existing.compare(name->last, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const int suffixColumn = columnMapped(kSuffix);
    const QString given = suffixColumn < 0 ? QString() : cells_[row][suffixColumn].trimmed();
    if (!name->suffix.isEmpty() && !given.isEmpty() && given.compare(name->suffix, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return name;
}

bool ImportGrid::anyRowHoldsWholeName(int firstColumn, int lastColumn, bool partner) const
{
    for (int r = firstDataRow(); r < rowCount(); ++r)
        if (wholeNameIn(r, firstColumn, lastColumn, partner)) return true;
    return false;
}

void ImportGrid::moveLastNames(int firstColumn, int lastColumn, int partnerLastColumn, bool partner, const QList<int>& rows)
{
    int suffixColumn = columnMapped(kSuffix);
    for (int r = firstDataRow(); r < rowCount(); ++r) {
        if (!rows.isEmpty() && !rows.contains(r)) continue;
        // Never overwrite a last name or a suffix; a tail that repeats it is simply dropped.
        const auto name = wholeNameIn(r, firstColumn, lastColumn, partner);
        if (!name) continue;
        remember(r);
        cells_[r][firstColumn] = name->first;
        if (cells_[r][lastColumn].trimmed().isEmpty()) cells_[r][lastColumn] = name->last;
        if (!name->suffix.isEmpty()) {
            if (suffixColumn < 0) suffixColumn = appendColumn(kSuffix, true);
            if (cells_[r][suffixColumn].trimmed().isEmpty()) cells_[r][suffixColumn] = name->suffix;
        }
        if (partnerLastColumn >= 0 && splitMarks_[r] != NotSplit && cells_[r][partnerLastColumn].trimmed().isEmpty())
            cells_[r][partnerLastColumn] = cells_[r][lastColumn];
    }
}

// One question covers the primary's first-name column and the partner's: an address book's
// partner cell often holds the partner's whole name.
bool ImportGrid::askToMoveLastNames()
{
    const int firstColumn = columnMapped(kFirstName);
    const int lastColumn = columnMapped(kLastName);
    const int partnerFirstColumn = columnMapped(kPartnerFirstName);
    int partnerLastColumn = columnMapped(kPartnerLastName);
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
        if (partnerLastColumn < 0) partnerLastColumn = appendColumn(kPartnerLastName, true);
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
    // The file's own column takes a target over from a column a split added for it.
    if (row == 1) takeOverAddedColumn(column);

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
                                               kPartnerFirstName),
                              YesNo, Yes) == Yes) {
            splitFirstNames(column);
            split = true;
        }
    }
    // Added here, the significant other's last-name column is headed like the file's columns.
    if (row == 1 && t == kLastName) {
        settlePartnerFirstNames(column);
        if (secondNames_) ensureSignificantLastNames(column, true);
    }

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
        history_.removeAt(*row);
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
        for (RowHistory& h : history_)
            if (*column < h.before.size()) h.before.removeAt(*column);
        addedColumns_.removeAt(*column);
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
