#include "AppContext.h"
#include "BudgetScreens.h"
#include "CardScreens.h"
#include "HomeScreens.h"
#include "LabelScreens.h"
#include "ReportScreens.h"
#include "CDBConnection.h"
#include "DatabaseGenerator.h"
#include "PartyScreens.h"
#include "PeopleScreens.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "ShellScreens.h"
#include "TestEnvironment.h"
#include "UiScreens.h"
#include "WorksheetSession.h"
#include "BudgetRecords.h"
#include "frmAddPartyBusiness.h"
#include "frmAddGuest.h"
#include "frmPageSetup.h"
#include "frmQuote.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The name a user's focus is known by: a field's own, not that of the editor inside it.
QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))) w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Where focus goes from `first` on `steps` presses of Tab, or of Shift+Tab.
QStringList walk(QWidget* first, qsizetype steps, bool back)
{
    activateWindowOf(first);
    first->setFocus(Qt::OtherFocusReason);
    QStringList names{focusName()};
    for (qsizetype i = 0; i < steps; ++i) {
        keyToFocus(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        names.append(focusName());
    }
    return names;
}

// What a case opens: the window, and the worksheet session behind the worksheet editor.
struct Opened {
    std::unique_ptr<WorksheetSession> session;
    std::unique_ptr<QWidget> window;
};

// A window holding more than one row of fields, the fields' names in the order a user reads
// them, and how the user opens it.
struct TabCase {
    const char* name;
    QStringList fields;
    std::function<void(CDBConnection& db, Opened& opened)> open;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

// The screens over the generator's data, the first ordinary party chosen.
class ScreensTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), 40, 2026);
        for (auto registerScreens : {registerUiScreens, registerShellScreens, registerPeopleScreens, registerPartyScreens,
                                     registerBudgetScreens, registerHomeScreens, registerCardScreens, registerReportScreens,
                                     registerLabelScreens})
            registerScreens();
        const QVariant party = db().scalar(QStringLiteral("SELECT Min(PartyID) FROM Parties WHERE EventTypeID IN "
                                                          "(SELECT EventTypeID FROM EventTypes WHERE IsHolidayCard = 0 "
                                                          "AND IsGreetingCard = 0 AND IsFamilyAndFriends = 0)"));
        AppContext::current().setEventID(party.toLongLong());
    }

    void TearDown() override
    {
        opened.window.reset();
        opened.session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }

    Opened opened;
};

class TabOrderTest : public ScreensTest, public ::testing::WithParamInterface<TabCase> {};

// Tab from the first field visits every field once, group by group as shown and each group
// in reading order, passing over what cannot be typed in; Shift+Tab comes back the same way.
TEST_P(TabOrderTest, TabFollowsTheFieldsAsTheyAreRead)
{
    const TabCase& c = GetParam();
    c.open(db(), opened);
    QWidget* window = opened.window.get();
    ASSERT_NE(window, nullptr);
    window->resize(1024, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* first = window->findChild<QWidget*>(c.fields.first());
    auto* last = window->findChild<QWidget*>(c.fields.last());
    ASSERT_TRUE(first && last);
    EXPECT_EQ(walk(first, c.fields.size() - 1, false).join(QLatin1String(" > ")), c.fields.join(QLatin1String(" > ")));
    QStringList back = c.fields;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(walk(last, back.size() - 1, true).join(QLatin1String(" > ")), back.join(QLatin1String(" > ")));
}

void openScreen(const char* form, Opened& opened) { opened.window.reset(ScreenRegistry::create(QLatin1String(form))); }

void familyAndFriends(CDBConnection& db, Opened& opened)
{
    openScreen("frmGuests", opened);
    opened.window->show();
    // A household of two, as most are.
    const QString name = db.scalar(QStringLiteral("SELECT GLName || ', ' || GFName FROM GuestNames WHERE Type = 0 AND GroupID IN "
                                                  "(SELECT GroupID FROM GuestNames WHERE Type = 1) ORDER BY GLName, GFName"))
                             .toString();
    auto* list = opened.window->findChild<QListWidget*>(QStringLiteral("lstPGuests"));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(name)) list->setCurrentRow(i);
}

void addHousehold(CDBConnection& db, Opened& opened)
{
    opened.window = std::make_unique<frmAddGuest>(db, QStringLiteral("All"), 1);
    // The partner's fields open once the household's name is given.
    typeInto(opened.window->findChild<QWidget*>(QStringLiteral("txtGFName")), QStringLiteral("Ann"));
    typeInto(opened.window->findChild<QWidget*>(QStringLiteral("cboGLName")), QStringLiteral("Lee"));
}

// The contracted vendor's worksheet, which opens on its delivery and payment page.
void worksheetPayments(CDBConnection& db, Opened& opened)
{
    const auto row = db.selectOne(QStringLiteral("SELECT c.PartyID, c.Category, c.CategoryID FROM ExpenseCategories c "
                                                 "INNER JOIN BusinessPartyAssignments a ON a.CategoryID = c.CategoryID "
                                                 "WHERE c.VendorRequired <> 0 AND a.WorksheetType = ? AND a.Selected <> 0 "
                                                 "ORDER BY c.CategoryID"),
                                  {int(wtQuote)});
    if (!row) return;
    const WorksheetRequest request{long(row->value(0).toLongLong()), row->value(1).toString(), long(row->value(2).toLongLong()),
                                   true, QStringLiteral("Payments"), 0};
    opened.session = std::make_unique<WorksheetSession>(request);
    if (opened.session->open()) opened.window = std::make_unique<frmQuote>(*opened.session);
}

// An envelope's page setup on one of its pages.
std::function<void(CDBConnection&, Opened&)> envelopeSetup(int page)
{
    return [page](CDBConnection& db, Opened& opened) {
        const long party = AppContext::current().EventID();
        const QVariant envelope = db.scalar(QStringLiteral("SELECT Min(rowid) FROM EnvelopeSetup WHERE PartyID = ?"), {qlonglong(party)});
        // A custom size chosen for it on the printer, whose height and width are typed: one no
        // printer lists (a listed size locks them).
        db.execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = 'TavrinPDF', PaperSize = 256, Height = 8784, "
                                  "Width = 13392 WHERE EnvelopeID = ?"),
                   {envelope});
        opened.window = std::make_unique<frmPageSetup>(long(envelope.toLongLong()), party, 1, nullptr);
        opened.window->findChild<QTabWidget*>(QStringLiteral("tabSetup"))->setCurrentIndex(page);
    };
}

void addPartyVendor(CDBConnection& db, Opened& opened)
{
    const auto row = db.selectOne(QStringLiteral("SELECT CategoryID, Category FROM ExpenseCategories WHERE VendorRequired <> 0 "
                                                 "ORDER BY CategoryID"));
    opened.window = std::make_unique<frmAddPartyBusiness>(long(row->value(0).toLongLong()), row->value(1).toString(), db);
}

const TabCase kCases[] = {
    {"FamilyAndFriends",
     {"cboTitle0", "txtGName0", "txtGName1", "cboSuffix0", "txtGName2", "dtmBirthday0", "cboTitle1", "txtAGName0", "txtAGName1",
      "cboSuffix1", "txtAGName2", "dtmBirthday1", "dtmAnniversary", "txtHPhone", "cboCategory"},
     familyAndFriends},
    {"AddHousehold",
     {"cboTitle0", "txtGFName", "cboGLName", "cboSuffix0", "cboCategory", "txtGCName", "cboTitle1", "txtSOName0", "txtSOName1",
      "cboSuffix1", "txtSOName2"},
     addHousehold},
    {"Parties",
     {"txtParty", "txtPInfo0", "dtmEventDate", "dtmEventTime", "chkAddTask", "txtPInfo1", "lngEstNumGuests", "txtPInfo2", "cboPInfo0",
      "cboPInfo1", "txtPInfo3", "txtPInfo4", "cboPInfo2", "txtPInfo5", "cboPInfo3", "txtPInfo6"},
     [](CDBConnection&, Opened& opened) { openScreen("frmEvents", opened); }},
    {"Businesses",
     {"txtBusinessName", "phoneBox", "faxBox", "addressBox", "cityBox", "stateBox", "postalCodeBox", "countryBox", "webSiteBox"},
     [](CDBConnection&, Opened& opened) { openScreen("frmBusinesses", opened); }},
    {"AddPartyVendor", {"txtCompany", "chkBusinessContact", "cboShowCategory", "lstBusinesses"}, addPartyVendor},
    {"EnvelopePaper", {"cboPrinters", "cboPaperBins", "cboEnvelopeSizes", "sngHeight", "sngWidth", "optPortrait"}, envelopeSetup(0)},
    // Of two choices Tab reaches the one chosen; the custom position's fields open with it.
    {"EnvelopeAddressPosition", {"cboTextAngle", "optContentAuto", "optReturnAuto"}, envelopeSetup(1)},
    // The occasions list at the left, spanning the rows beside it, is read before them.
    {"HolidayCardManagement",
     {"lstOccasions", "chkSend0", "cboCategory", "chkSend1", "chkSend2", "dtmDateMailed", "cmdButton", "grdCardTracker"},
     [](CDBConnection&, Opened& opened) { openScreen("frmCardManager", opened); }},
    {"WorksheetPayments",
     {"dtmDeliveryDate", "dtmDeliveryTime", "txtGeneral0", "cncPayment0", "dtmPayment0", "chkPayment0", "cncPayment1", "dtmPayment1",
      "chkPayment1", "cncPayment2", "dtmPayment2", "chkPayment2", "cncBalance", "dtmPayment3", "chkPayment3", "txtGeneral1", "txtGeneral2"},
     worksheetPayments},
};

INSTANTIATE_TEST_SUITE_P(Windows, TabOrderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// A screen with a grid that Tab steps through cell by cell.
struct GridCase {
    const char* name;
    const char* form;
    const char* grid;
    const char* mode = nullptr;   // what the screen's list of modes shows, where it has one
    bool tabSteps = true;         // false: a list whose arrows choose, which Tab leaves at once
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridTabTest : public ScreensTest, public ::testing::WithParamInterface<GridCase> {};

// Tab past a grid's last cell goes on to the next field, Shift+Tab before its first cell to the
// one before, as everywhere else; within the grid Tab steps from cell to cell.
TEST_P(GridTabTest, TabLeavesTheGridAtItsEnds)
{
    const GridCase& c = GetParam();
    openScreen(c.form, opened);
    QWidget* window = opened.window.get();
    ASSERT_NE(window, nullptr);
    window->resize(1024, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (c.mode) {
        auto* modes = window->findChild<QComboBox*>(QStringLiteral("cboEventTypes"));
        ASSERT_NE(modes, nullptr);
        modes->setCurrentText(QLatin1String(c.mode));
        QCoreApplication::processEvents();
    }
    auto* grid = window->findChild<QTableView*>(QLatin1String(c.grid));
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel* model = grid->model();
    ASSERT_GT(model->rowCount(), 0) << "the grid has rows to step through";
    int firstColumn = 0, lastColumn = model->columnCount() - 1;
    while (firstColumn < lastColumn && grid->isColumnHidden(firstColumn)) ++firstColumn;
    while (lastColumn > firstColumn && grid->isColumnHidden(lastColumn)) --lastColumn;
    ASSERT_TRUE(model->rowCount() > 1 || lastColumn > firstColumn) << "the grid has cells to step through";
    activateWindowOf(grid);
    grid->setFocus(Qt::OtherFocusReason);

    // Tab from the first cell steps on within the grid, or leaves a list without choosing.
    grid->setCurrentIndex(model->index(0, firstColumn));
    const QModelIndex first = grid->currentIndex();
    keyToFocus(Qt::Key_Tab);
    if (c.tabSteps) {
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_NE(grid->currentIndex(), first);
    } else {
        EXPECT_NE(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex(), first);
        grid->setFocus(Qt::OtherFocusReason);
    }

    // Shift+Tab from the first cell leaves backwards.
    grid->setCurrentIndex(first);
    keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), grid) << "Shift+Tab leaves " << c.grid;

    // Tab from the last cell leaves forwards, where another field can take the focus (a report
    // without criteria leaves its list the only one).
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(model->index(model->rowCount() - 1, lastColumn));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    bool elsewhere = false;
    for (QWidget* w = grid->nextInFocusChain(); w != grid; w = w->nextInFocusChain())
        elsewhere = elsewhere || (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled());
    keyToFocus(Qt::Key_Tab);
    if (elsewhere) EXPECT_NE(QApplication::focusWidget(), grid) << "Tab leaves " << c.grid;
    else EXPECT_EQ(grid->currentIndex().row(), model->rowCount() - 1) << "Tab does not come round to the first row";
}

const GridCase kGrids[] = {
    {"MonthlyCalendar", "frmMonthlyCalendar", "vsfCalendar"},
    {"CheckLists", "frmCheckLists", "vsfChecklist"},
    {"Reports", "frmReports", "vsfReports", nullptr, false},
    {"Labels", "frmLabels", "vsfContents", "Parties"},
    {"Envelopes", "frmEnvelopes", "vsfContents", "Parties"},
    {"Businesses", "frmBusinesses", "grdContacts"},
};

INSTANTIATE_TEST_SUITE_P(Grids, GridTabTest, ::testing::ValuesIn(kGrids),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

} // namespace
