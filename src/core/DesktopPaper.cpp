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

constexpr long kLetter = 1;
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
    return {long(QPageSize::windowsId(id)), std::min(a, b), std::max(a, b), unit == QPageSize::Millimeter};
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

// The locale the C library takes the paper from, as it reads the environment.
std::optional<Paper> localesPaper()
{
    QByteArray name;
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        name = qgetenv(variable);
        if (!name.isEmpty()) break;
    }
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
    return countrysPaper(QLocale(QString::fromLatin1(name.left(name.indexOf('.')))));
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

constexpr int kMillimetres = 1, kInches = 0;

} // namespace

Paper page()
{
    if (const auto paper = localesPaper()) return *paper;
    if (const auto paper = defaultPrintersPaper()) return *paper;
    return countrysPaper(QLocale());
}

void startPages(CDBConnection& cnn, const QString& table, const QString& where, const QVariantList& values)
{
    const Paper paper = page();
    QVariantList bound{qlonglong(paper.code), double(paper.width), double(paper.height),
                       paper.metric ? kMillimetres : kInches};
    bound.append(values);
    cnn.execute(QStringLiteral("UPDATE %1 SET PaperSize = ?, Width = ?, Height = ?, UnitsOfMeasure = ?, "
                               "Orientation = CASE Orientation WHEN 0 THEN 1 ELSE Orientation END WHERE %2")
                    .arg(table, where),
                bound);
}

void startEnvelopes(CDBConnection& cnn, const QString& where, const QVariantList& values)
{
    if (!page().metric) return;
    QVariantList bound{qlonglong(kCustom), double(twips(220, QPageSize::Millimeter)),
                       double(twips(110, QPageSize::Millimeter)), kMillimetres};
    bound.append(values);
    cnn.execute(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = ?, Width = ?, Height = ?, UnitsOfMeasure = ?, "
                               "Orientation = 2 WHERE %1").arg(where),
                bound);
}

void settleShippedRows(CDBConnection& cnn)
{
    bool marked = false;
    for (const QSqlRecord& column : cnn.select(QStringLiteral("PRAGMA table_info(DBInfo)")))
        marked = marked || column.value(QStringLiteral("name")).toString() == QLatin1String("ShippedPaperSet");
    if (!marked) {
        // A database made before the mark was on its desktop already: its rows stay as stored.
        cnn.execute(QStringLiteral("ALTER TABLE DBInfo ADD COLUMN ShippedPaperSet INTEGER NOT NULL DEFAULT 1"));
        return;
    }
    if (cnn.scalar(QStringLiteral("SELECT ShippedPaperSet FROM DBInfo")).toInt() != 0) return;
    Transaction tx(cnn);
    // Only a template still on the shipped Letter, in inches and without a printer.
    startPages(cnn, QStringLiteral("StationeryTemplates"),
               QStringLiteral("COALESCE(PrinterName, '') = '' AND MultiplePerPage = 0 AND PaperSize = ? "
                              "AND Width = 12240 AND Height = 15840 AND UnitsOfMeasure = 0"),
               {qlonglong(kLetter)});
    cnn.execute(QStringLiteral("UPDATE DBInfo SET ShippedPaperSet = 1"));
    tx.commit();
}

} // namespace tavrin::DesktopPaper
