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
                               "Orientation = CASE Orientation WHEN 0 THEN 1 ELSE Orientation END WHERE %2")
                    .arg(table, where),
                bound);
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
const QString kUntouchedPage = QStringLiteral(
    "COALESCE(PrinterName, '') = '' AND UnitsOfMeasure = 0 AND "
    "((PaperSize = 1 AND Width = 12240 AND Height = 15840) OR (PaperSize = 0 AND Width = 0 AND Height = 0))");
// Envelopes likewise (the #10 is stored as a custom size), and none whose addresses were placed by hand.
const QString kUntouchedEnvelope = QStringLiteral(
    "COALESCE(PrinterName, '') = '' AND UnitsOfMeasure = 0 AND ContentPosition = 0 AND ReturnAddressPosition = 0 AND "
    "((PaperSize = 256 AND Width = 13680 AND Height = 5940) OR (PaperSize = 0 AND Width = 0 AND Height = 0))");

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
    setPages(cnn, page(), table, where, values);
}

void startEnvelopes(CDBConnection& cnn, const QString& where, const QVariantList& values)
{
    setEnvelopes(cnn, page(), where, values);
}

void startLabels(CDBConnection& cnn, const QString& where, const QVariantList& values)
{
    const qlonglong paper = page().code;
    QVariantList bound{paper, paper};
    bound.append(values);
    cnn.execute(QStringLiteral(
                    "UPDATE LabelSetup SET LabelID = COALESCE("
                    "(SELECT d.LabelID FROM LabelDefinitions s JOIN LabelDefinitions d ON d.ManufacturerID = s.ManufacturerID "
                    "AND d.TentCard = s.TentCard WHERE s.LabelID = LabelSetup.LabelID AND d.PaperSize = ? "
                    "ORDER BY (d.NumberAcross = s.NumberAcross AND d.NumberDown = s.NumberDown) DESC, d.LabelID LIMIT 1), LabelID) "
                    "WHERE LabelID NOT IN (SELECT LabelID FROM LabelDefinitions WHERE PaperSize = ?) AND (%1)")
                    .arg(where),
                bound);
}

void settleShippedRows(CDBConnection& cnn)
{
    bool marked = false;
    for (const QSqlRecord& column : cnn.select(QStringLiteral("PRAGMA table_info(DBInfo)")))
        marked = marked || column.value(QStringLiteral("name")).toString() == QLatin1String("ShippedPaperSet");
    Transaction tx(cnn);
    // A database made before the mark is settled at its first start here, as a new one is.
    if (!marked) cnn.execute(QStringLiteral("ALTER TABLE DBInfo ADD COLUMN ShippedPaperSet INTEGER NOT NULL DEFAULT 0"));
    if (cnn.scalar(QStringLiteral("SELECT ShippedPaperSet FROM DBInfo")).toInt() != 0) return;
    const Paper paper = page();
    setPages(cnn, paper, QStringLiteral("StationeryTemplates"), kUntouchedPage, {});
    setPages(cnn, paper, QStringLiteral("StationerySetup"), kUntouchedPage, {});
    setEnvelopes(cnn, paper, kUntouchedEnvelope, {});
    cnn.execute(QStringLiteral("UPDATE DBInfo SET ShippedPaperSet = 1"));
    tx.commit();
}

} // namespace tavrin::DesktopPaper
