/*
 * Drives the import window through its real widgets and checks the path and labels offered for a
 * product, what Browse does with a picked or cancelled file, and that an import reaches its
 * closing message. The fixture prepares the environment and settings first and builds the window
 * last, because the opening path depends on them. Tests queue file picks in promptStandIn before a
 * click and read the recorded dialogs and messages from it afterwards.
 */
#include "ImportFixtures.h"
#include "Settings.h"
#include "frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrin;

namespace {

class frmMainTest : public test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        setProductName(kImportUtilProduct);
        Settings::setValue("Options", "DataPath", dataFolder());
        // Has to be set before window_ is built, since the opening path is this value followed by
        // drive_c. The environment belongs to the whole process, so TearDown removes the variable
        // again.
        qputenv("WINEPREFIX", "/home/ann/.wine-planner");
        // The older product's own settings live in a folder of the test's.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_.path());
        window_ = std::make_unique<frmMain>();
    }
    void TearDown() override
    {
        // The window goes first, while the environment and product name it was built under are
        // still in place.
        window_.reset();
        qunsetenv("WINEPREFIX");
        setProductName(QStringLiteral("Tavrin"));
        TavrinTest::TearDown();
    }
    // Stores the folder in the INI file under configDir_, where setPath has sent the user-scope
    // settings. The window is not told; it finds the value at the next click on option 2.
    void setSondrel5Folder(const QString& folder)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "Sondrel5", "Sondrel5");
        s.setValue("Options/DataPath", folder);
        s.sync();
    }

    QTemporaryDir configDir_;
    std::unique_ptr<frmMain> window_;
};

TEST_F(frmMainTest, OpensOnTheFirstProductWithItsDefaultFileInTheWinePrefix)
{
    EXPECT_EQ(window_->windowTitle(), "Tavrin Import Utility");
    EXPECT_TRUE(window_->optionButton(0)->isChecked());
    EXPECT_EQ(window_->pathEdit()->text(), "/home/ann/.wine-planner/drive_c/Program Files/Sondrel32/Sondrel32.mdb");
    EXPECT_EQ(window_->locationLabel()->text(), "Sondrel 3.0  Database location:");
}

struct OptionCase {
    const char* name;
    int index;
    const char* caption;
    const char* label;
    const char* path;
};

class frmMainOption : public frmMainTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(frmMainOption, ShowsItsCaptionLocationAndPath)
{
    const OptionCase& c = GetParam();
    window_->pathEdit()->setText("/typed/by/hand.mdb");
    QTest::mouseClick(window_->optionButton(c.index), Qt::LeftButton);
    EXPECT_EQ(window_->optionButton(c.index)->text(), c.caption);
    EXPECT_EQ(window_->locationLabel()->text(), c.label);
    EXPECT_EQ(window_->pathEdit()->text(), c.path);   // the typed path is replaced
}

// Option 0 is left out because it is already checked when the window opens, which the first test
// covers. Option 2 has no stored folder here, so its path is just a slash and the file name.
INSTANTIATE_TEST_SUITE_P(
    Products, frmMainOption,
    ::testing::Values(
        OptionCase{"Sondrel4", 1, "Import Names and Addresses From Sondrel 4.0 to Tavrin", "Sondrel  4.0 Database location:",
                   "/home/ann/.wine-planner/drive_c/Program Files/Sondrel 4/Sondrel4DB.mdb"},
        OptionCase{"Sondrel5WithoutItsSetting", 2, "Import Names and Addresses From Sondrel 5.0 to Tavrin",
                   "Sondrel 5.0 Database location:", "/Sondrel5DB.mdb"},
        OptionCase{"Tessaly3", 3, "Import Names and Addresses From Tessaly 3.0 to Tavrin", "Tessaly 3.0 Database location:",
                   "/home/ann/.wine-planner/drive_c/Program Files/Tessaly/Tessaly.mdb"},
        OptionCase{"Tessaly4", 4, "Import Names and Addresses From Tessaly 4.0 to Tavrin", "Tessaly 4.0 Database location:",
                   "/home/ann/.wine-planner/drive_c/Program Files/Tessaly 4/Tessaly4DB.mdb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmMainTest, TheVersionFiveProductsFolderIsReadEachTimeItIsChosen)
{
    // Stored after the window was built, so a value read at construction would fail here. The
    // folder keeps its own trailing slash and gets another before the file name, hence the double
    // slash below.
    setSondrel5Folder("/data/sondrel5/");
    QTest::mouseClick(window_->optionButton(2), Qt::LeftButton);
    EXPECT_EQ(window_->pathEdit()->text(), "/data/sondrel5//Sondrel5DB.mdb");   // used exactly as stored
}

TEST_F(frmMainTest, BrowseStartsAtTheProductsFileAndACancelKeepsThePath)
{
    window_->pathEdit()->setText("/typed.mdb");
    // An empty optional stands for Cancel. It must be queued before the click, because the click
    // runs the whole dialog.
    promptStandIn.paths.enqueue(std::nullopt);
    QTest::mouseClick(window_->browseButton(), Qt::LeftButton);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    const FileDialogSpec& spec = promptStandIn.calls[0].file;
    EXPECT_EQ(promptStandIn.calls[0].text, "Select File to Import");
    // The dialog starts at the default file of the checked option, 0 here, and not at the path
    // typed above.
    EXPECT_EQ(spec.directory, "/home/ann/.wine-planner/drive_c/Program Files/Sondrel32");
    EXPECT_EQ(spec.fileName, "Sondrel32.mdb");
    // File names are case-sensitive on Linux, so the filter has to list the spellings separately.
    EXPECT_TRUE(spec.filter.contains("*.mdb") && spec.filter.contains("*.MDB") && spec.filter.contains("*.Mdb"));
    EXPECT_EQ(window_->pathEdit()->text(), "/typed.mdb");

    promptStandIn.paths.enqueue(test::oldDatabase("layout2.mdb"));
    QTest::mouseClick(window_->browseButton(), Qt::LeftButton);
    EXPECT_EQ(window_->pathEdit()->text(), test::oldDatabase("layout2.mdb"));
}

TEST_F(frmMainTest, ImportUsesTheChosenProductsLayout)
{
    // The option comes before the path, because choosing an option overwrites the path field.
    QTest::mouseClick(window_->optionButton(1), Qt::LeftButton);
    window_->pathEdit()->setText(test::oldDatabase("layout2.mdb"));
    QTest::mouseClick(window_->importButton(), Qt::LeftButton);
    ASSERT_FALSE(promptStandIn.messages().isEmpty());
    EXPECT_EQ(promptStandIn.messages().first(),
              "Import Complete. 5 families and 8 people were succesfully imported.  The import utility will now make "
              "some final updates.");
    EXPECT_EQ(promptStandIn.messages().last(), "Update Complete!");
}

} // namespace
