#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "DisplayFormats.h"
#include "ReferenceRun.h"
#include "ReportApi.h"
#include "ReportClass.h"
#include "ReportNameTable.h"
#include "TestEnvironment.h"

#include <QLocale>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::test;

namespace {

class ReferencePrints : public TavrinTest {};

// Every report name over a generated database, every party and household chosen, as the engine
// gives its pages (not through the print queue, which would make the run slow).
TEST_F(ReferencePrints, EveryReportOfAGeneratedDatabase)
{
    ReferenceKind prints(QStringLiteral("prints"));
    const DefaultLocale american{QLocale(QLocale::English, QLocale::UnitedStates)};
    const GeneratedDatabase data = generateDatabase(dataFolder(), 40, 98);
    const QLocale locale;
    const DisplayFormats formats = deriveDisplayFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
    QStringList done;
    for (const ReportNameEntry& entry : reportNameTable()) {
        if (entry.document.isEmpty() || done.contains(entry.name)) continue;
        done << entry.name;
        QStringList lines;
        try {
            auto doc = Report().GetNewReport(entry.name);
            // The members the report screen sets, where the document has them (the label and
            // stationery sheets take fewer).
            const std::pair<const char*, QVariant> members[] = {
                {"TimeFormat", formats.time}, {"DateFormat", formats.date}, {"ConnectionString", data.file},
                {"Criteria", QStringLiteral("All")}, {"ReportName", entry.name}, {"SQLWhere", QString()}, {"SQLOrderBy", QString()}};
            for (const auto& [name, value] : members) {
                try {
                    doc->setMember(QLatin1String(name), value);
                } catch (const ReportError&) {
                }
            }
            doc->Run();
            for (int page = 0; page < doc->pageCount(); ++page)
                lines << QStringLiteral("=== page %1 of %2").arg(page + 1).arg(doc->pageCount())
                      << doc->pageText(page, QStringLiteral(" | ")).split(QLatin1Char('\n'));
        } catch (const std::exception& e) {
            lines << QStringLiteral("refused: ") + QString::fromStdString(e.what()).replace(data.file, QStringLiteral("<database>"));
        }
        prints.check(entry.name, lines);
    }
    prints.finish();
}

} // namespace
