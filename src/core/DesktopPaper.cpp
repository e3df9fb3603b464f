#include "DesktopPaper.h"
#include "CDBConnection.h"
#include "Printing.h"

#include <QLocale>
#include <QPageSize>
#include <QSqlRecord>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace tavrin::DesktopPaper {

namespace {

constexpr long kCustom = 256;

float twips(double length, QPageSize::Unit unit)
{
    return float(std::round(unit == QPageSize::Millimeter ? length * 1440.0 / 25.4 : length * 1440.0));
}

Paper standard(QPageSize::PageSizeId id)
{
    const QPageSize size(id);
    const QSizeF defined = size.definitionSize();
    const QPageSize::Unit unit = size.definitionUnits();
    const float a = twips(defined.width(), unit), b = twips(defined.height(), unit);
    const bool iso = unit == QPageSize::Millimeter;
    return {long(QPageSize::windowsId(id)), std::min(a, b), std::max(a, b), iso, iso ? kMillimetres : kInches};
}

// Where Letter is the paper of the shops; A4 everywhere else.
bool lettersCountry(QLocale::Territory t)
{
    using T = QLocale::Territory;
    static const T letter[] = {T::UnitedStates, T::Canada,    T::Mexico,      T::Philippines, T::Chile,
                               T::Colombia,     T::Venezuela, T::PuertoRico,  T::CostaRica,   T::Guatemala,
                               T::ElSalvador,   T::Nicaragua, T::Panama,      T::DominicanRepublic};
    return std::find(std::begin(letter), std::end(letter), t) != std::end(letter);
}

Paper countrysPaper(const QLocale& locale)
{
    if (locale.language() == QLocale::C || lettersCountry(locale.territory())) return standard(QPageSize::Letter);
    return standard(QPageSize::A4);
}

bool namesNoPaper(const QByteArray& name)
{
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.") || name.startsWith("C@");
}

// The locale the C library takes one category from, as it reads the environment.
QByteArray localeFor(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) return name;
    }
    return {};
}

QLocale qtLocale(const QByteArray& name) { return QLocale(QString::fromLatin1(name.left(name.indexOf('.')))); }

std::optional<Paper> localesPaper()
{
    const QByteArray name = localeFor("LC_PAPER");
    if (namesNoPaper(name)) return std::nullopt;
    if (locale_t paper = newlocale(LC_PAPER_MASK, name.constData(), locale_t(nullptr))) {
        union { unsigned int word; char* string; } height{}, width{};
        height.string = nl_langinfo_l(_NL_PAPER_HEIGHT, paper);
        width.string = nl_langinfo_l(_NL_PAPER_WIDTH, paper);
        freelocale(paper);
        if (width.word > 0 && height.word > 0) {
            const QPageSize::PageSizeId id =
                QPageSize::id(QSizeF(width.word, height.word), QPageSize::Millimeter, QPageSize::FuzzyMatch);
            if (id != QPageSize::Custom) return standard(id);
        }
    }
    // A locale this machine does not have still names its country.
    return countrysPaper(qtLocale(name));
}

// Whether the locale measures in millimetres (1) or inches (2), as LC_MEASUREMENT says.
std::optional<int> localesUnits()
{
    const QByteArray name = localeFor("LC_MEASUREMENT");
    if (namesNoPaper(name)) return std::nullopt;
    if (locale_t measurement = newlocale(LC_MEASUREMENT_MASK, name.constData(), locale_t(nullptr))) {
        const char system = *nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, measurement);
        freelocale(measurement);
        if (system == 1) return kMillimetres;
        if (system == 2) return kInches;
    }
    // Britain measures paper in millimetres, though Qt names its system imperial.
    return qtLocale(name).measurementSystem() == QLocale::ImperialUSSystem ? kInches : kMillimetres;
}

std::optional<Paper> defaultPrintersPaper()
{
    const std::optional<PaperSize> paper = printing().defaultPaper();
    if (!paper || paper->code <= 0 || paper->code >= kCustom) return std::nullopt;
    Paper p = standard(QPageSize::id(paper->code));
    p.width = float(std::min(paper->widthTwips, paper->heightTwips));
    p.height = float(std::max(paper->widthTwips, paper->heightTwips));
    return p;
}

void setPages(CDBConnection& cnn, const Paper& paper, const QString& table, const QString& where, const QVariantList& values)
{
    QVariantList bound{qlonglong(paper.code), double(paper.width), double(paper.height), paper.units};
    bound.append(values);
    cnn.execute(QStringLiteral("UPDATE %1 SET PaperSize = ?, Width = ?, Height = ?, UnitsOfMeasure = ?, "
                               "Orientation = CASE Orientation WHEN 0 THEN 1 ELSE Orientation END "
                               "WHERE MultiplePerPage = 0 AND (%2)")
                    .arg(table, where),
                bound);
}

// Rows of `table` whose stock is on other paper move to the stock of the paper most like it: the
// same maker and kind, the same count across and down where there is one, then the unit. One
// whose maker has no stock on that paper keeps its own.
void moveToStockOnPaper(CDBConnection& cnn, const Paper& paper, const QString& table, const QString& where,
                        const QVariantList& values)
{
    QVariantList bound{qlonglong(paper.code), paper.units, qlonglong(paper.code)};
    bound.append(values);
    cnn.execute(QStringLiteral("UPDATE %1 SET LabelID = COALESCE((SELECT d.LabelID FROM LabelDefinitions s "
                               "JOIN LabelDefinitions d ON d.ManufacturerID = s.ManufacturerID AND d.TentCard = s.TentCard "
                               "WHERE s.LabelID = %1.LabelID AND d.PaperSize = ? "
                               "ORDER BY (d.NumberAcross = s.NumberAcross AND d.NumberDown = s.NumberDown) DESC, "
                               "d.UnitsOfMeasure = ? DESC, d.LabelID LIMIT 1), LabelID) "
                               "WHERE LabelID NOT IN (SELECT LabelID FROM LabelDefinitions WHERE PaperSize = ?) AND (%2)")
                    .arg(table, where),
                bound);
}

// Pages printed several to a sheet move to a stock of the paper and take that stock's sheet,
// unit and orientation, which Page Setup, the ruler and every print then read alike.
void setStocks(CDBConnection& cnn, const Paper& paper, const QString& table, const QString& where, const QVariantList& values)
{
    const QString chosen = QStringLiteral("MultiplePerPage <> 0 AND (%1)").arg(where);
    moveToStockOnPaper(cnn, paper, table, chosen, values);
    cnn.execute(QStringLiteral("UPDATE %1 SET (PaperSize, Width, Height, UnitsOfMeasure, Orientation) = "
                               "(SELECT d.PaperSize, d.Width, d.Height, d.UnitsOfMeasure, d.Orientation "
                               "FROM LabelDefinitions d WHERE d.LabelID = %1.LabelID) "
                               "WHERE LabelID IN (SELECT LabelID FROM LabelDefinitions) AND %2")
                    .arg(table, chosen),
                values);
}

void setPagesAndStocks(CDBConnection& cnn, const Paper& paper, const QString& table, const QString& where,
                       const QVariantList& values)
{
    // The stocks first: their rows are picked by the page as it was.
    setStocks(cnn, paper, table, where, values);
    setPages(cnn, paper, table, where, values);
}

// The DL where the paper is an ISO size; elsewhere the shipped #10 stays, measured in the desktop's unit.
void setEnvelopes(CDBConnection& cnn, const Paper& paper, const QString& where, const QVariantList& values)
{
    QVariantList bound{paper.units};
    if (paper.iso) bound = {qlonglong(kCustom), double(twips(220, QPageSize::Millimeter)),
                            double(twips(110, QPageSize::Millimeter)), paper.units};
    bound.append(values);
    const QString set = paper.iso ? QStringLiteral("PaperSize = ?, Width = ?, Height = ?, UnitsOfMeasure = ?, Orientation = 2")
                                  : QStringLiteral("UnitsOfMeasure = ?");
    cnn.execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 WHERE %2").arg(set, where), bound);
}

// As shipped, or added with the keys alone: no printer, the shipped size (or none) in inches.
// A page printed several to a sheet was shipped on the Letter sheet of its stock.
const QString kUntouchedPage = QStringLiteral(
    "COALESCE(PrinterName, '') = '' AND UnitsOfMeasure = 0 AND "
    "((PaperSize = 1 AND Width = 12240 AND Height = 15840) OR (PaperSize = 0 AND Width = 0 AND Height = 0))");
// Envelopes likewise (the #10 is stored as a custom size), and none whose addresses were placed by hand.
const QString kUntouchedEnvelope = QStringLiteral(
    "COALESCE(PrinterName, '') = '' AND UnitsOfMeasure = 0 AND ContentPosition = 0 AND ReturnAddressPosition = 0 AND "
    "((PaperSize = 256 AND Width = 13680 AND Height = 5940) OR (PaperSize = 0 AND Width = 0 AND Height = 0))");

// The catalogue's stocks are shipped with ids up to this one; the user's own come after it.
constexpr qlonglong kLastShippedStock = 178;

// A shipped stock of the paper, still in the unit its maker measures that paper in and with no
// printer or tray chosen, shows its lengths in the desktop's unit, as the pages printed on it do.
// Only the unit they are shown in changes: every length stays in twips as it was.
void setShippedStocksUnit(CDBConnection& cnn, const Paper& paper)
{
    cnn.execute(QStringLiteral("UPDATE LabelDefinitions SET UnitsOfMeasure = ? WHERE LabelID <= ? AND PaperSize = ? "
                               "AND UnitsOfMeasure = ? AND COALESCE(PrinterName, '') = '' AND PaperBin = 0"),
                {paper.units, kLastShippedStock, qlonglong(paper.code), paper.iso ? kMillimetres : kInches});
}

// The mark of a database whose rows still as shipped were settled as above. Earlier builds wrote
// 1 both where they had settled the templates alone and where they had settled nothing.
constexpr int kSettled = 2;

// Writes the mark. A database that lost its one DBInfo row gets the row back, holding what its
// readers took from the missing row (0 and the empty text), so the mark holds at the next start.
void markSettled(CDBConnection& cnn)
{
    if (cnn.execute(QStringLiteral("UPDATE DBInfo SET ShippedPaperSet = ?"), {kSettled}) > 0) return;
    QStringList columns, values;
    QVariantList bound;
    for (const QSqlRecord& column : cnn.select(QStringLiteral("PRAGMA table_info(DBInfo)"))) {
        const QString name = column.value(QStringLiteral("name")).toString();
        const bool required = column.value(QStringLiteral("notnull")).toInt() != 0 &&
                              column.value(QStringLiteral("dflt_value")).isNull();
        if (name == QLatin1String("ShippedPaperSet")) bound << kSettled;
        else if (column.value(QStringLiteral("pk")).toInt() != 0) bound << 1;
        else if (!required) continue;
        else if (column.value(QStringLiteral("type")).toString().contains(QLatin1String("TEXT"), Qt::CaseInsensitive))
            bound << QString(QLatin1String(""));
        else bound << 0;
        columns << QLatin1Char('"') + name + QLatin1Char('"');
        values << QStringLiteral("?");
    }
    cnn.execute(QStringLiteral("INSERT INTO DBInfo (%1) VALUES (%2)")
                    .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                bound);
}

} // namespace

Paper page()
{
    std::optional<Paper> paper = localesPaper();
    if (!paper) paper = defaultPrintersPaper();
    if (!paper) paper = countrysPaper(QLocale());
    paper->units = localesUnits().value_or(paper->units);
    return *paper;
}

void startPages(CDBConnection& cnn, const QString& table, const QString& where, const QVariantList& values)
{
    setPagesAndStocks(cnn, page(), table, where, values);
}

void startItemsOfShippedTemplates(CDBConnection& cnn, const QString& where, const QVariantList& values)
{
    startPages(cnn, QStringLiteral("StationerySetup"),
               QStringLiteral("(%1) AND TemplateID IN (SELECT TemplateID FROM StationeryTemplates WHERE %2)")
                   .arg(where, kUntouchedPage),
               values);
}

void startEnvelopes(CDBConnection& cnn, const QString& where, const QVariantList& values)
{
    setEnvelopes(cnn, page(), where, values);
}

void startLabels(CDBConnection& cnn, const QString& where, const QVariantList& values)
{
    moveToStockOnPaper(cnn, page(), QStringLiteral("LabelSetup"), where, values);
}

void settleShippedRows(CDBConnection& cnn)
{
    bool marked = false;
    for (const QSqlRecord& column : cnn.select(QStringLiteral("PRAGMA table_info(DBInfo)")))
        marked = marked || column.value(QStringLiteral("name")).toString() == QLatin1String("ShippedPaperSet");
    Transaction tx(cnn);
    // A database made before the mark is settled at its first start here, as a new one is.
    if (!marked) cnn.execute(QStringLiteral("ALTER TABLE DBInfo ADD COLUMN ShippedPaperSet INTEGER NOT NULL DEFAULT 0"));
    if (cnn.scalar(QStringLiteral("SELECT ShippedPaperSet FROM DBInfo")).toInt() >= kSettled) return;
    const Paper paper = page();
    // The stocks first: the pages printed on them take their unit.
    setShippedStocksUnit(cnn, paper);
    setPagesAndStocks(cnn, paper, QStringLiteral("StationeryTemplates"), kUntouchedPage, {});
    setPagesAndStocks(cnn, paper, QStringLiteral("StationerySetup"), kUntouchedPage, {});
    setEnvelopes(cnn, paper, kUntouchedEnvelope, {});
    markSettled(cnn);
    tx.commit();
}

} // namespace tavrin::DesktopPaper
