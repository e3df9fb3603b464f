/*
 * Drives the label stock side of Page Setup: making a stock, editing one, and picking or typing a
 * maker and part number for stationery with several to a sheet. Tests that go through Setup_Paper
 * hand their answers to whenModal first, because the call blocks until the dialog closes; the
 * others build frmPageSetup themselves and work on it directly. The dialog writes into the
 * CDocument it was given while the user is still working, so tests check that record as well as
 * the stored rows. Stocks are stored on OK, but a typed maker is stored as soon as its box is
 * left.
 */
#include "PageSetupKit.h"
#include "PaperNames.h"
#include "TypeAheadGestures.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest-spi.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class StockSetupTest : public PageSetupTest {
protected:
    // For queries that give a single number; the values are bound to the question marks in order.
    qint64 count(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toLongLong(); }
};

TEST_F(StockSetupTest, NewLabelCancelledStoresNothing)
{
    // Counted beforehand and compared later, so the test does not depend on how many stocks the
    // database ships with.
    const qint64 stocks = count(QStringLiteral("SELECT count(*) FROM LabelDefinitions"));
    CDocument record;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        EXPECT_FALSE(dialog->cmdOK->isEnabled()) << "no part number yet";
        typeInto(dialog->txtPartNumber, QStringLiteral("X-1"));
        dialog->cmdCancel->click();
    });
    // Zero asks for a new stock. Both variables are passed by reference: on success they bring
    // back the new id and the part number, and after Cancel the id must still be zero.
    long paperId = 0;
    QString description;
    EXPECT_FALSE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperLabel, &record));
    EXPECT_EQ(paperId, 0);
    // The part number typed before Cancel must not have reached the caller's record.
    EXPECT_EQ(record, CDocument());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LabelDefinitions")), stocks);
}

TEST_F(StockSetupTest, NewLabelConfirmedStoresOneStockOfTheChosenMaker)
{
    CDocument record;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        // A new stock may choose its maker, so the list is shown and the read-only text hidden;
        // for a stored stock it is the other way round.
        EXPECT_FALSE(dialog->cboManufacturer->isHidden());
        EXPECT_TRUE(dialog->txtManufacturer->isHidden());
        EXPECT_FALSE(dialog->tabSetup->isTabVisible(frmPageSetup::AddressPositionTab));
        enter(dialog->cboManufacturer);
        choose(dialog->cboManufacturer, QStringLiteral("Avery"));
        leave(dialog->cboManufacturer);
        typeInto(dialog->txtPartNumber, QStringLiteral("5395"));
        typeInto(dialog->txtDescription, QStringLiteral("Name badges"));
        // Comes before the measures, so that they are read as inches whatever unit the dialog
        // opened in.
        dialog->optInches->click();
        retype(dialog->sngLabelDim[0], lengthText(2.3333));
        retype(dialog->sngLabelDim[1], lengthText(3.375));
        retype(dialog->lngLabelDim[0], QStringLiteral("2"));
        retype(dialog->lngLabelDim[1], QStringLiteral("0"));   // refused: a sheet has at least one row
        dialog->cmdOK->click();
    });
    long paperId = 0;
    QString description;
    ASSERT_TRUE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperLabel, &record));
    // The text handed back is the part number, not the Description typed above.
    EXPECT_EQ(description, QStringLiteral("5395"));
    const auto row = db().selectOne(QStringLiteral("SELECT d.*, m.Manufacturer FROM LabelDefinitions d JOIN "
                                                   "LabelManufacturers m USING (ManufacturerID) WHERE LabelID = ?"),
                                    {qlonglong(paperId)});
    ASSERT_TRUE(row);
    EXPECT_EQ(record.LabelID(), paperId);
    EXPECT_EQ(row->value("Manufacturer").toString(), QStringLiteral("Avery"));
    EXPECT_EQ(row->value("PartNumber").toString(), QStringLiteral("5395"));
    EXPECT_EQ(row->value("Description").toString(), QStringLiteral("Name badges"));
    // 2.3333 * 1440 = 3359.952, so all four typed decimals must survive; a height cut to two would
    // give 3355.2. The width is 3.375 * 1440 = 4860.
    EXPECT_FLOAT_EQ(row->value("LabelHeight").toFloat(), 3359.952f);
    EXPECT_FLOAT_EQ(row->value("LabelWidth").toFloat(), 4860.0f);
    EXPECT_EQ(row->value("NumberAcross").toInt(), 2);
    EXPECT_EQ(row->value("NumberDown").toInt(), 1);
    // A stock made as a label is no tent card; one typed in from the stationery side gets 1.
    EXPECT_EQ(row->value("TentCard").toInt(), 0);
    EXPECT_EQ(row->value("PrinterName").toString(), QStringLiteral("TavrinPDF"));
}

// OK refused leaves the dialog up: the test that answered it fails, naming the box shown, and
// goes on rather than waiting for ever.
TEST_F(StockSetupTest, ADialogLeftUpByARefusedOkFailsTheTestInsteadOfHangingIt)
{
    CDocument record;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        typeInto(dialog->txtPartNumber, QStringLiteral("5395"));
        dialog->cmdOK->click();   // refused: the label has no height yet
        failIfLeftOpen(modal, 0, 200);
    });
    long paperId = 0;
    QString description;
    // Starts out true, so that the check after the call passes only if the call really returned
    // false.
    bool stored = true;
    // Passes when the statement produces exactly one non-fatal failure containing this text. The
    // non-fatal form of the macro may use local variables, which lets the result be kept in
    // stored.
    EXPECT_NONFATAL_FAILURE(stored = frmPageSetup::Setup_Paper(paperId, 0, description, PaperLabel, &record),
                            "is still open after the test's answers; boxes shown meanwhile: "
                            "\"Label Height must be greater than 0.\"");
    EXPECT_FALSE(stored);
    EXPECT_EQ(paperId, 0);
}

TEST_F(StockSetupTest, DetailsShowTheMakerReadOnlyAndRewriteTheStock)
{
    // A null record with a stored id makes the dialog load the stock itself; what it loaded is
    // read through record().
    frmPageSetup dialog(13, 0, PaperLabel, nullptr);   // Avery 5161
    EXPECT_TRUE(dialog.cboManufacturer->isHidden());
    EXPECT_FALSE(dialog.txtManufacturer->isHidden());
    EXPECT_FALSE(dialog.txtManufacturer->isEnabled());
    EXPECT_EQ(dialog.txtManufacturer->text(), QStringLiteral("Avery"));
    EXPECT_EQ(dialog.txtPartNumber->text(), QStringLiteral("5161"));
    EXPECT_EQ(dialog.sngLabelDim[0]->text(), QStringLiteral("1"));
    dialog.optLandscape->click();
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.outcome());
    EXPECT_EQ(dialog.record().DocID(), 13);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Orientation FROM LabelDefinitions WHERE LabelID = 13")).toInt(), 2);
    // The maker cannot be edited here, so rewriting the row must leave its maker as it was.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ManufacturerID FROM LabelDefinitions WHERE LabelID = 13")).toInt(), 2);
}

TEST_F(StockSetupTest, ARefusedOkShowsTheErrorAndTheCloseBoxReturnsFalse)
{
    // Makes SQLite refuse the INSERT, which lets a database error arise at the very moment of
    // storing.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_stock BEFORE INSERT ON LabelDefinitions "
                                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    const qint64 stocks = count(QStringLiteral("SELECT count(*) FROM LabelDefinitions"));
    CDocument record;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        typeInto(dialog->txtPartNumber, QStringLiteral("Z9"));
        // Height and width are filled in so that OK gets past the dialog's own checks and as far
        // as the INSERT.
        retype(dialog->sngLabelDim[0], QStringLiteral("1"));
        retype(dialog->sngLabelDim[1], lengthText(2.5));
        dialog->cmdOK->click();
        // After a failed store the dialog stays up with the user's entries; closing it by its box
        // then counts as Cancel.
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    long paperId = 0;
    QString description;
    EXPECT_FALSE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperLabel, &record));
    ASSERT_EQ(promptStandIn.messages().size(), 1);
    EXPECT_TRUE(promptStandIn.messages().first().contains(QStringLiteral("the disk is full")));
    EXPECT_TRUE(description.isEmpty());
    EXPECT_EQ(paperId, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LabelDefinitions")), stocks);
}

TEST_F(StockSetupTest, SeveralToASheetWithAnUnknownMakerTakesTheFirstMakersFirstTentCard)
{
    CDocument record;
    record.setMultiplePerPage(true);
    // Neither id exists, so the dialog has to fall back on the first maker and that maker's first
    // tent card, and it writes both into the record while it is being built.
    record.setManufacturerID(999);
    record.setLabelID(999);
    record.setBottomMargin(720);
    record.setRightMargin(360);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    EXPECT_TRUE(dialog.chkMultiple->isChecked());
    EXPECT_TRUE(dialog.tabSetup->isTabVisible(frmPageSetup::LabelSetupTab));
    EXPECT_FALSE(dialog.tabSetup->isTabVisible(frmPageSetup::MarginsTab));
    EXPECT_EQ(dialog.cboManufacturer->currentText(), QStringLiteral("Generic"));
    EXPECT_EQ(record.ManufacturerID(), 1);
    EXPECT_EQ(record.LabelID(), 2);
    EXPECT_EQ(dialog.cboPartNumbers->currentText(), QStringLiteral("Place Cards 4"));
    // Top and left margins now come from the stock: 2160 / 1440 = 1.5 inches and 1080 / 1440 =
    // 0.75.
    EXPECT_EQ(record.TopMargin(), 2160.0f);
    EXPECT_EQ(record.LeftMargin(), 1080.0f);
    EXPECT_EQ(dialog.sngLabelDim[2]->text(), lengthText(1.5));

    dialog.chkMultiple->click();
    EXPECT_FALSE(record.MultiplePerPage());
    EXPECT_EQ(record.LabelID(), 0);
    // The boxes run top, bottom, left, right. Top and left keep what the stock brought, while
    // bottom and right still show the record's own 720 and 360 twips, 0.5 and 0.25 inches.
    EXPECT_EQ(dialog.sngMargin[0]->text(), lengthText(1.5));
    EXPECT_EQ(dialog.sngMargin[2]->text(), lengthText(0.75));
    EXPECT_EQ(dialog.sngMargin[1]->text(), lengthText(0.5));
    EXPECT_EQ(dialog.sngMargin[3]->text(), lengthText(0.25));
}

TEST_F(StockSetupTest, ATypedPartNumberBecomesANewTentCardStockOnOk)
{
    CDocument record;
    record.setMultiplePerPage(true);
    record.setManufacturerID(2);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    EXPECT_EQ(dialog.cboManufacturer->currentText(), QStringLiteral("Avery"));
    enter(dialog.cboPartNumbers);
    // Emptied first, so that the typed letter replaces the part number shown instead of being
    // added to it.
    dialog.cboPartNumbers->lineEdit()->clear();
    typeInto(dialog.cboPartNumbers, QStringLiteral("Q"));
    // A part number that matches no stock clears the measures, so the new stock does not inherit
    // those of the one shown before.
    EXPECT_EQ(dialog.sngLabelDim[0]->text(), QStringLiteral("0"));
    leave(dialog.cboPartNumbers);
    // -1 marks a stock that has been typed but not stored yet; OK replaces it with the id of the
    // new row.
    EXPECT_EQ(record.LabelID(), -1);
    EXPECT_EQ(record.PartNumber(), QStringLiteral("Q"));
    retype(dialog.sngLabelDim[0], QStringLiteral("2"));
    retype(dialog.sngLabelDim[1], lengthText(3.5));
    dialog.cmdOK->click();
    ASSERT_TRUE(dialog.outcome());
    const auto row = db().selectOne(QStringLiteral("SELECT * FROM LabelDefinitions WHERE LabelID = ?"),
                                    {qlonglong(record.LabelID())});
    ASSERT_TRUE(row);
    EXPECT_GT(record.LabelID(), 0);
    EXPECT_EQ(row->value("PartNumber").toString(), QStringLiteral("Q"));
    EXPECT_EQ(row->value("TentCard").toInt(), 1);
    EXPECT_EQ(row->value("ManufacturerID").toInt(), 2);
    // 2 * 1440 = 2880 and 3.5 * 1440 = 5040.
    EXPECT_EQ(row->value("LabelHeight").toDouble(), 2880.0);
    EXPECT_EQ(row->value("LabelWidth").toDouble(), 5040.0);
}

TEST_F(StockSetupTest, ATypedMakerIsStoredOnceAtOnceAndKeptAfterCancel)
{
    CDocument record;
    record.setMultiplePerPage(true);
    record.setManufacturerID(2);
    {
        frmPageSetup dialog(7, 0, PaperStationery, &record);
        // The second visit types the same name again and must find the maker stored by the first,
        // not add another.
        for (int visit = 0; visit < 2; ++visit) {
            enter(dialog.cboManufacturer);
            dialog.cboManufacturer->lineEdit()->clear();
            // The spaces around the name are dropped before it is kept, so the padded text and the
            // stored name count as one maker.
            typeInto(dialog.cboManufacturer, QStringLiteral("  Acme Labels  "));
            leave(dialog.cboManufacturer);
        }
        EXPECT_EQ(record.Manufacturer(), QStringLiteral("Acme Labels"));
        EXPECT_EQ(record.LabelID(), 0) << "a maker without tent cards resets the stock";
        EXPECT_EQ(record.NumberAcross(), 1);
        // With no part number to pick, OK has to stay disabled.
        EXPECT_EQ(dialog.cboPartNumbers->count(), 0);
        EXPECT_FALSE(dialog.cmdOK->isEnabled());
        dialog.cmdCancel->click();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LabelManufacturers WHERE Manufacturer = 'Acme Labels'")), 1);
    // The box was empty for a moment on both visits, and that must not have left a maker without a
    // name.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LabelManufacturers WHERE trim(Manufacturer) = ''")), 0);
}

TEST_F(StockSetupTest, SeveralToASheetNeedsAMaker)
{
    // Stocks refer to their makers, so the makers can be deleted from under them only with the
    // foreign key checks off.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("DELETE FROM LabelManufacturers"));
    CDocument record;
    record.setMultiplePerPage(true);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    EXPECT_FALSE(dialog.chkMultiple->isEnabled());
    EXPECT_FALSE(dialog.chkMultiple->isChecked());
    EXPECT_FALSE(record.MultiplePerPage());
}

// A stock box of the page setup and what the user types over its text.
struct StockBoxCase {
    // The widget's object name, by which the test finds the box; it also decides which field of
    // the record is compared and becomes part of the test's name.
    const char* box;
    const char* typed;
};

inline void PrintTo(const StockBoxCase& c, std::ostream* os) { *os << c.box; }

using StockTypeAheadCase = std::tuple<TypeAheadGesture, StockBoxCase>;

class StockTypeAhead : public StockSetupTest, public ::testing::WithParamInterface<StockTypeAheadCase> {};

// The maker and part number boxes: text selected by the user and typed over becomes the typed text.
TEST_P(StockTypeAhead, TypingOverTheSelectionKeepsWhatWasTyped)
{
    const auto& [gesture, box] = GetParam();
    CDocument record;
    record.setMultiplePerPage(true);
    record.setManufacturerID(2);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    auto* combo = dialog.findChild<QComboBox*>(QLatin1String(box.box));
    ASSERT_NE(combo, nullptr);
    // The box may sit on a tab page that is not in front, and a hidden widget cannot take the
    // focus, so the page that holds it is raised first.
    for (int i = 0; i < dialog.tabSetup->count(); ++i)
        if (dialog.tabSetup->widget(i)->isAncestorOf(combo)) dialog.tabSetup->setCurrentIndex(i);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Selecting and typing depend on the keyboard focus, which needs an active window; without one
    // the test stops here rather than fail for another reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // There must be text to select, or typing over it would prove nothing.
    ASSERT_FALSE(combo->currentText().isEmpty());

    const QString expected = typeOver(gesture, combo->lineEdit(), QString::fromLatin1(box.typed));
    // Leaving the box is what makes the dialog take the typed text into the record.
    dialog.txtDescription->setFocus();

    const QString kept = QLatin1String(box.box) == QLatin1String("cboManufacturer") ? record.Manufacturer() : record.PartNumber();
    EXPECT_EQ(kept, expected);
    dialog.cmdCancel->click();
}

// Pairs each gesture with both boxes, so a gesture added to the list is tried on the maker and on
// the part number.
INSTANTIATE_TEST_SUITE_P(GesturesByBox, StockTypeAhead,
                         ::testing::Combine(::testing::ValuesIn(typeAheadGestures()),
                                            ::testing::Values(StockBoxCase{"cboManufacturer", "Zeta Labels"},
                                                              StockBoxCase{"cboPartNumbers", "Q9"})),
                         [](const ::testing::TestParamInfo<StockTypeAheadCase>& info) {
                             return std::get<0>(info.param).name + '_' + std::get<1>(info.param).box;
                         });

} // namespace
