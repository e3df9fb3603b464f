#include "AllScreens.h"
#include "DatabaseGenerator.h"
#include "FieldWidth.h"
#include "PaintedText.h"
#include "PaintedCells.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "ShellTables.h"
#include "TestEnvironment.h"
#include "frmMDI.h"


#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>
#include <tuple>

using namespace tavrin;
using namespace tavrin::test;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A cell's text that is an amount, a count, a date or a time rather than words.
bool figureOrDate(const QString& text)
{
    const QLocale locale;
    QString bare = text.trimmed();
    bare.remove(locale.currencySymbol());
    static const QRegularExpression figure(QStringLiteral(R"(^[-+(]?[\d\s\x{a0}.,:'/-]*\d[\d\s\x{a0}.,:'/-]*[)%]?$)"));
    if (figure.match(bare.trimmed()).hasMatch()) return true;
    for (const QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat})
        if (locale.toDate(text, form).isValid() || locale.toTime(text, form).isValid()) return true;
    return false;
}

// What a user finds wrong with the room of one grid, read on its painted cells: an empty band
// beside columns that hold words, or a column of figures or dates far wider than they are (an
// amount column keeps room for the largest amount the locale writes).
QStringList roomFaults(QTableView* grid, const QString& where)
{
    QStringList faults;
    const QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0) return faults;
    const QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(grid->font());
    const QList<PaintedText> painted = paintedTexts(grid->viewport());
    bool words = false;
    int right = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        const int left = header->sectionViewportPosition(column), width = header->sectionSize(column);
        right = std::max(right, left + width);
        int widest = 0, runs = 0;
        bool figures = true;
        for (const PaintedText& p : painted) {
            if (p.at.x() < left || p.at.x() >= left + width || p.text.trimmed().isEmpty()) continue;
            ++runs;
            widest = std::max(widest, metrics.horizontalAdvance(p.text));
            figures = figures && figureOrDate(p.text);
        }
        if (runs == 0) continue;
        if (!figures) words = true;
        else if (header->sectionResizeMode(column) != QHeaderView::Stretch
                 && width > std::max({widest, header->sectionSizeHint(column), widestAmountCellWidth(*grid, column)}) + 30)
            faults << QStringLiteral("%1: \"%2\" is %3 px wide for figures of %4 px")
                          .arg(where, model->headerData(column, Qt::Horizontal).toString())
                          .arg(width)
                          .arg(widest);
    }
    if (words && !grid->horizontalScrollBar()->isVisible() && right < grid->viewport()->width() - 2)
        faults << QStringLiteral("%1: its columns end at %2 of %3 px").arg(where).arg(right).arg(grid->viewport()->width());
    return faults;
}

// A box for a few digits (a year) that is far wider than they are.
QStringList wideDigitBoxes(QWidget* screen, const QString& where)
{
    QStringList faults;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(screen) || box->maxLength() > 4) continue;
        const int needed = fieldWidthFor(*box, QString(box->maxLength(), QLatin1Char('0')));
        if (box->width() > needed + 30)
            faults << QStringLiteral("%1: %2 is %3 px wide for %4 digits").arg(where, box->objectName()).arg(box->width()).arg(box->maxLength());
    }
    return faults;
}

// The program maximised on a wide screen, in a locale, over generated households.
class WideDisplayTest : public TavrinTest, public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(std::get<1>(GetParam()))));
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), households(), 2026);
        addGeneratedTasks(dataFolder(), 200, 7);
        // Gifts received from every invited household, thank-you gifts for every guest with a role.
        db().execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item, Manufacturer, Description, Qty, Store) "
                                    "SELECT PartyGroupID, 'Vase', 'Lenox', 'Crystal vase, twelve inches', 1, 'Macy''s' FROM PartyDetails"));
        db().execute(QStringLiteral("UPDATE Invitees SET RoleID = (SELECT min(RoleID) FROM EventTypeRoles) WHERE GuestID % 3 = 0"));
        db().execute(QStringLiteral("INSERT INTO ThankyouGifts (GuestID, PartyID, Item, Description, Manufacturer, Qty, UnitPrice) "
                                    "SELECT GuestID, PartyID, 'Candle', 'Scented candle in a glass jar', 'Yankee', 2, 12.5 "
                                    "FROM Invitees WHERE RoleID > 0"));
        registerAllScreens();
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        mdi = std::make_unique<frmMDI>();
        mdi->Load();
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String(std::get<0>(GetParam()))) wide = screen;
        ASSERT_NE(wide, nullptr);
        mdi->setScreen(wide);
        mdi->move(wide->availableGeometry().topLeft());
    }

    void TearDown() override
    {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::clear();
        TavrinTest::TearDown();
        QLocale::setDefault(systemLocale);
    }

    virtual int households() const { return 300; }

    const QLocale systemLocale;
    std::unique_ptr<frmMDI> mdi;
    QScreen* wide = nullptr;
};

// On every screen of the side bar and on Home, each grid reaches its edge where it holds words,
// the room beyond what its columns want going to its free text, while figures and dates keep
// their own width; a box for a year is as wide as a year.
TEST_P(WideDisplayTest, TheRoomGoesWhereTheTextIs)
{
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    ASSERT_EQ(mdi->screen(), wide);
    ASSERT_GE(mdi->width(), wide->availableGeometry().width() - 30);
    QStringList screens{QStringLiteral("btnHome")};
    for (const shell::SliderGroup& group : shell::sliderGroups())
        for (const shell::SliderTool& tool : group.tools) screens << tool.name;
    QStringList faults;
    int grids = 0;
    for (const QString& tool : screens) {
        if (tool == QLatin1String("btnHome")) mdi->HandleToolClick(tool);
        else mdi->ClickSlider(tool);
        settle();
        QWidget* screen = mdi->activeScreen();
        ASSERT_NE(screen, nullptr) << tool.toStdString();
        for (QTableView* grid : screen->findChildren<QTableView*>()) {
            if (!grid->isVisibleTo(screen)) continue;
            ++grids;
            faults << roomFaults(grid, tool + QLatin1Char('/') + grid->objectName());
        }
        faults << wideDigitBoxes(screen, tool);
    }
    EXPECT_GT(grids, 15);
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

// The same over the generator's 5,000 households.
class CrowdedWideDisplayTest : public WideDisplayTest {
protected:
    int households() const override { return 5000; }
};

// Every grid of every screen and of Home, read from what it paints on the wide display: its
// figures, dates, times, numbers and addresses whole on one line, and where the grid scrolls
// sideways anyway, its names and titles whole as well.
TEST_P(CrowdedWideDisplayTest, EveryGridPaintsItsFiguresWholeAndWhereItScrollsItsNamesToo)
{
    db().execute(QStringLiteral("UPDATE BusinessContacts SET ContactName = 'Margaret White ' || ContactID, JobTitle = 'Operations Manager', "
                                "EMail = 'margaret.white' || ContactID || '@summit-catering.com', Phone = '555-670-9123'"));
    mdi->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
    QStringList screens{QStringLiteral("btnHome")};
    for (const shell::SliderGroup& group : shell::sliderGroups())
        for (const shell::SliderTool& tool : group.tools) screens << tool.name;
    int grids = 0;
    for (const QString& tool : screens) {
        if (tool == QLatin1String("btnHome")) mdi->HandleToolClick(tool);
        else mdi->ClickSlider(tool);
        settle();
        QWidget* screen = mdi->activeScreen();
        ASSERT_NE(screen, nullptr) << tool.toStdString();
        for (const QTableView* grid : screen->findChildren<QTableView*>()) grids += grid->isVisible();
        EXPECT_EQ(describe(cellsNotPaintedWhole(mdi.get(), wholeWhereTheGridScrolls)).toStdString(), "") << tool.toStdString();
    }
    EXPECT_GT(grids, 15);
}

INSTANTIATE_TEST_SUITE_P(Screens, CrowdedWideDisplayTest,
                         ::testing::Combine(::testing::Values("1920"), ::testing::Values("C", "de_DE")),
                         [](const auto& info) {
                             return std::string("w") + std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, WideDisplayTest,
                         ::testing::Combine(::testing::Values("1366", "1920"), ::testing::Values("C", "de_DE")),
                         [](const auto& info) {
                             return std::string("w") + std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

} // namespace
