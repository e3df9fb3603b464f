#include "CDBConnection.h"
#include "ReferenceRun.h"
#include "Settings.h"
#include "TableRows.h"
#include "TestEnvironment.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kOldFiles = QStringLiteral(TAVRIN_REFERENCE_CORPUS "/old-databases/");

// The older programs' files: the readable ones and the damaged ones the utility must refuse.
const char* const kFiles[] = {"layout1.mdb",     "layout1-jet3.mdb",  "layout2.mdb",        "cut-layout1.mdb",
                              "truncated.mdb",   "not-a-database.mdb", "layout2-zeroed-long-value.mdb",
                              "layout1-cut-before-long-values.mdb"};

class ReferenceImportUtility : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        setProductName(kImportUtilProduct);
        Settings::setValue("Options", "DataPath", dataFolder());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_.path());
    }
    void TearDown() override
    {
        setProductName(QStringLiteral("Tavrin"));
        TavrinTest::TearDown();
    }

    // The user's path: the older product chosen, the file typed, Import; then the boxes' words
    // and every row the import left in the tables it writes.
    QStringList importThroughTheWindow(int option, const QString& file)
    {
        CDBConnection cnn(dataFolder());
        TableRows rows(cnn);
        for (const char* table : {"GroupIDs", "GuestNames", "PartyDetails", "Invitees"}) rows.watch(QLatin1String(table));
        frmMain window;
        QTest::mouseClick(window.optionButton(option), Qt::LeftButton);
        QStringList lines{QStringLiteral("== ") + window.optionButton(option)->text()};
        window.pathEdit()->setText(kOldFiles + file);
        QTest::mouseClick(window.importButton(), Qt::LeftButton);
        for (const QString& message : promptStandIn.messages()) lines << (QStringLiteral("told: ") + message).split(QLatin1Char('\n'));
        lines << QStringLiteral("== the rows it wrote");
        const QStringList changed = rows.changes();
        cnn.Close();
        return lines << (changed.isEmpty() ? QStringList{QStringLiteral("none")} : changed);
    }

    QTemporaryDir configDir_;
};

// Every field of every household of each older file, through each product that reads its layout,
// and what each damaged file gets.
TEST_F(ReferenceImportUtility, EveryFieldOfEachOlderFileAsImported)
{
    ReferenceKind imported(QStringLiteral("import-utility"));
    for (const char* file : kFiles)
        for (int option = 0; option < kSourceOptionCount; ++option) {
            // Each run starts on the shipped database, as a user's first import does.
            ASSERT_FALSE(copyShippedDatabase(dataFolder()).isEmpty());
            promptStandIn.clear();
            imported.check(QStringLiteral("%1-option%2").arg(QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0)).arg(option),
                           importThroughTheWindow(option, QLatin1String(file)));
        }
    imported.finish();
}

} // namespace
