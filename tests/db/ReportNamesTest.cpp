#include "ReportNameTable.h"
#include "TestEnvironment.h"

using namespace tavrin;
using tavrin::test::TavrinTest;

class ReportNamesTest : public TavrinTest {};

// The catalogue screen hands FormName to the library as it stands; only the actual-worksheets
// entry is resolved by the screen itself.
TEST_F(ReportNamesTest, EveryCatalogueReportIsADocumentOfTheLibrary)
{
    const auto forms = db().select(QStringLiteral("SELECT FormName FROM ReportForms"));
    ASSERT_FALSE(forms.isEmpty());
    for (const QSqlRecord& f : forms) {
        const QString name = f.value(0).toString();
        if (name == QLatin1String("Party Finances - Actual Worksheets")) continue;
        const auto& table = reports::reportNameTable();
        const auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.name == name; });
        ASSERT_NE(entry, table.end()) << name.toStdString();
        EXPECT_FALSE(entry->document.isEmpty()) << name.toStdString();
    }
}
