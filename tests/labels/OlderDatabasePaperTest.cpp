#include "CDBConnection.h"
#include "DatabaseGenerator.h"
#include "DefaultPrinter.h"
#include "DesktopPaper.h"
#include "NewParty.h"
#include "PageInk.h"
#include "PageSetupKit.h"
#include "PdfQueue.h"
#include "TestEnvironment.h"
#include "frmMergeList.h"
#include "frmPreview.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

constexpr long kOlderWeddingType = 6;

using TableRows = QList<QSqlRecord>;

// A database an earlier build made and used (setups made with their keys alone, items copying
// their template's Letter page, no mark of a first start), with a few rows the user set: a
// template and an item given a printer in Page Setup, an envelope whose address was placed by hand.
class OlderDatabasePaper : public TavrinTest, public ::testing::WithParamInterface<PaperDesktop> {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), 12, 97);
        db().execute("ALTER TABLE DBInfo DROP COLUMN ShippedPaperSet");
        chosenTemplate = db().scalar("SELECT min(TemplateID) FROM StationeryTemplates WHERE MultiplePerPage = 0").toLongLong();
        db().execute("UPDATE StationeryTemplates SET PrinterName = 'TavrinTrays' WHERE TemplateID = ?", {chosenTemplate});
        chosenItem = db().scalar("SELECT min(StationeryID) FROM StationerySetup WHERE MultiplePerPage = 0").toLongLong();
        db().execute("UPDATE StationerySetup SET PrinterName = 'TavrinPDF' WHERE StationeryID = ?", {chosenItem});
        placedEnvelope = db().scalar("SELECT min(EnvelopeID) FROM EnvelopeSetup").toLongLong();
        db().execute("UPDATE EnvelopeSetup SET ContentPosition = 1, ContentTopMargin = 2000 WHERE EnvelopeID = ?",
                     {placedEnvelope});
        setPrinting(nullptr);
        desktop_.emplace(GetParam());
    }
    void TearDown() override
    {
        desktop_.reset();
        setPrinting(nullptr);
        TavrinTest::TearDown();
    }

    bool metric() const { return GetParam().metric; }

    // The first start of today's build on the database.
    void firstStart()
    {
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
    }

    QMap<QString, TableRows> everyRow()
    {
        QMap<QString, TableRows> rows;
        for (const QSqlRecord& t : db().select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                               "AND name <> 'DBInfo'"))
            rows.insert(t.value(0).toString(), db().select(QStringLiteral("SELECT * FROM \"%1\"").arg(t.value(0).toString())));
        return rows;
    }

    // The page the desktop gives: A4 in millimetres or Letter in inches.
    void expectDesktopsPage(const QSqlRecord& r) const
    {
        EXPECT_EQ(r.value("PaperSize").toInt(), metric() ? 9 : 1);
        EXPECT_EQ(r.value("Width").toDouble(), metric() ? 11906 : 12240);
        EXPECT_EQ(r.value("Height").toDouble(), metric() ? 16838 : 15840);
        EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    }
    // The envelope: a DL laid wide in millimetres, or the #10 in inches.
    void expectDesktopsEnvelope(const QSqlRecord& r) const
    {
        EXPECT_EQ(r.value("PaperSize").toInt(), 256);
        EXPECT_EQ(r.value("Width").toDouble(), metric() ? 12472 : 13680);
        EXPECT_EQ(r.value("Height").toDouble(), metric() ? 6236 : 5940);
        EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    }

    void expectSettledOnce();

    qlonglong chosenTemplate = 0, chosenItem = 0, placedEnvelope = 0;

private:
    std::optional<OnPaperDesktop> desktop_;
};

bool pageNeverSet(const QSqlRecord& r)
{
    return r.value("PrinterName").toString().isEmpty() && r.value("UnitsOfMeasure").toInt() == 0 &&
           r.value("PaperSize").toInt() == 1 && r.value("Width").toInt() == 12240 && r.value("Height").toInt() == 15840;
}

bool envelopeNeverSet(const QSqlRecord& r)
{
    return r.value("PrinterName").toString().isEmpty() && r.value("UnitsOfMeasure").toInt() == 0 &&
           r.value("ContentPosition").toInt() == 0 && r.value("ReturnAddressPosition").toInt() == 0 &&
           r.value("PaperSize").toInt() == 256 && r.value("Width").toInt() == 13680 && r.value("Height").toInt() == 5940;
}

// A page printed several to a sheet: on the stock of the desktop's paper of its stock's maker
// where there is one, else on its own, and on that stock's sheet in the stock's unit.
void expectOnItsStock(CDBConnection& cnn, const QSqlRecord& r, long desktopsPaper)
{
    const auto stock = cnn.selectOne("SELECT * FROM LabelDefinitions WHERE LabelID = ?", {r.value("LabelID")});
    ASSERT_TRUE(stock);
    const bool makerHasOne = cnn.scalar("SELECT count(*) FROM LabelDefinitions WHERE ManufacturerID = ? AND TentCard <> 0 "
                                        "AND PaperSize = ?",
                                        {stock->value("ManufacturerID"), qlonglong(desktopsPaper)})
                                 .toInt() > 0;
    if (makerHasOne) EXPECT_EQ(stock->value("PaperSize").toLongLong(), desktopsPaper) << stock->value("PartNumber").toString().toStdString();
    for (const char* column : {"PaperSize", "Width", "Height", "UnitsOfMeasure", "Orientation"})
        EXPECT_EQ(r.value(column).toDouble(), stock->value(column).toDouble()) << column;
}

// The first start sets every template, item and envelope the user never set on the desktop's
// paper and unit, once (a place card on a stock of that paper); what the user set stays, and no
// other row of any table changes. Later starts, under another default printer or on a desktop
// of the other paper, change nothing.
void OlderDatabasePaper::expectSettledOnce()
{
    const QMap<QString, TableRows> before = everyRow();
    ASSERT_GT(before.value("StationerySetup").size(), 5);
    ASSERT_GT(before.value("EnvelopeSetup").size(), 5);
    ASSERT_GT(db().scalar("SELECT count(*) FROM StationerySetup WHERE MultiplePerPage <> 0").toInt(), 0);
    firstStart();
    EXPECT_EQ(db().select("SELECT ShippedPaperSet FROM DBInfo").size(), 1);
    EXPECT_EQ(db().scalar("SELECT ShippedPaperSet FROM DBInfo").toInt(), 2);
    const QMap<QString, TableRows> after = everyRow();
    const QStringList paperColumns{"PaperSize", "Width", "Height", "UnitsOfMeasure", "Orientation"};
    for (auto table = before.begin(); table != before.end(); ++table) {
        const TableRows& was = table.value();
        const TableRows& is = after.value(table.key());
        ASSERT_EQ(is.size(), was.size()) << table.key().toStdString();
        const bool pages = table.key() == "StationeryTemplates" || table.key() == "StationerySetup";
        const bool envelopes = table.key() == "EnvelopeSetup";
        for (int i = 0; i < was.size(); ++i) {
            const bool set = (pages && pageNeverSet(was[i])) || (envelopes && envelopeNeverSet(was[i]));
            const bool onStock = pages && was[i].value("MultiplePerPage").toInt() != 0;
            if (set && onStock) expectOnItsStock(db(), is[i], metric() ? 9 : 1);
            else if (set && pages) expectDesktopsPage(is[i]);
            if (set && envelopes) expectDesktopsEnvelope(is[i]);
            for (int c = 0; c < was[i].count(); ++c)
                if (!set || !(paperColumns.contains(was[i].fieldName(c)) || (onStock && was[i].fieldName(c) == "LabelID")))
                    EXPECT_EQ(is[i].value(c), was[i].value(c)) << table.key().toStdString() << " " << i << " "
                                                              << was[i].fieldName(c).toStdString();
        }
    }
    // Each shipped template that nothing was chosen for, the place card's on its stock.
    for (const QSqlRecord& r : db().select("SELECT * FROM StationeryTemplates WHERE TemplateID <> ?", {chosenTemplate}))
        if (r.value("MultiplePerPage").toInt() == 0) expectDesktopsPage(r);
        else expectOnItsStock(db(), r, metric() ? 9 : 1);
    const auto chosen = db().selectOne("SELECT * FROM StationeryTemplates WHERE TemplateID = ?", {chosenTemplate});
    EXPECT_EQ(chosen->value("PaperSize").toInt(), 1);
    EXPECT_EQ(chosen->value("UnitsOfMeasure").toInt(), 0);

    const auto unchanged = [&after, this](const char* later) {
        const QMap<QString, TableRows> again = everyRow();
        for (auto table = after.begin(); table != after.end(); ++table)
            for (int i = 0; i < table.value().size(); ++i)
                for (int c = 0; c < table.value()[i].count(); ++c)
                    EXPECT_EQ(again.value(table.key())[i].value(c), table.value()[i].value(c)) << later;
    };
    for (const char* printer : {"", "TavrinPDF", "TavrinTrays"}) {
        const DefaultPrinter other{QString::fromLatin1(printer)};
        firstStart();
        unchanged(printer);
    }
    const PaperLocale otherPaper{QString::fromLatin1(metric() ? "en_US" : "de_DE")};
    firstStart();
    unchanged("on the other paper");
}

TEST_P(OlderDatabasePaper, TheFirstStartGivesTheRowsNeverSetTheDesktopsPaperOnce)
{
    expectSettledOnce();
}

// A database the build before opened once: it added the mark as set and set nothing. The rows
// still as shipped are settled all the same, once.
TEST_P(OlderDatabasePaper, ADatabaseMarkedWithoutBeingSettledIsSettledOnce)
{
    db().execute("ALTER TABLE DBInfo ADD COLUMN ShippedPaperSet INTEGER NOT NULL DEFAULT 1");
    expectSettledOnce();
}

// A database that lost its DBInfo row keeps the mark all the same: its rows are settled once,
// not at every start.
TEST_P(OlderDatabasePaper, ADatabaseWithoutItsDBInfoRowIsSettledOnce)
{
    db().execute("DELETE FROM DBInfo");
    expectSettledOnce();
}

// After the first start a party's envelope reads as the desktop's on the envelope screen and in
// Page Setup, and a party made then takes one paper for all: its items, envelopes and labels.
TEST_P(OlderDatabasePaper, EnvelopeScreenPageSetupAndANewPartyAgree)
{
    if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
    firstStart();
    const qlonglong party =
        db().scalar("SELECT min(PartyID) FROM EnvelopeSetup WHERE PartyID NOT IN "
                    "(SELECT PartyID FROM EnvelopeSetup WHERE EnvelopeID = ?)",
                    {placedEnvelope})
            .toLongLong();
    context().setEventID(long(party));
    context().setEventTypeEnum(2);
    const QLocale locale;
    {
        frmMergeList screen(QStringLiteral("frmEnvelopes"), MergeScreenKind::envelopes());
        screen.show();
        ASSERT_NE(screen.setupId(), 0);
        const QStringList described = screen.findChild<QPlainTextEdit*>("txtEnvelopeDescription")->toPlainText().split('\n');
        ASSERT_GE(described.size(), 2);
        EXPECT_EQ(described.at(1).trimmed(),
                  metric() ? QStringLiteral("110 mm x 220 mm")
                           : QStringLiteral("%1 in. x %2 in.").arg(locale.toString(4.125, 'f', 3), locale.toString(9.5, 'f', 1)));
        frmPageSetup dialog(screen.setupId(), long(party), PaperEnvelope, nullptr, &screen);
        EXPECT_EQ(dialog.optMillimeters->isChecked(), metric());
        dialog.cmdCancel->click();
    }

    const long wedding = NewParty::create(db(), {kOlderWeddingType, QString(), QStringLiteral("Our Wedding")});
    const TableRows items = db().select("SELECT * FROM StationerySetup WHERE PartyID = ?", {qlonglong(wedding)});
    ASSERT_FALSE(items.isEmpty());
    for (const QSqlRecord& item : items) {
        if (item.value("MultiplePerPage").toInt() != 0) {
            EXPECT_EQ(item.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
            continue;
        }
        expectDesktopsPage(item);
    }
    const TableRows envelopes = db().select("SELECT * FROM EnvelopeSetup WHERE PartyID = ?", {qlonglong(wedding)});
    ASSERT_FALSE(envelopes.isEmpty());
    for (const QSqlRecord& envelope : envelopes) expectDesktopsEnvelope(envelope);
    const TableRows stocks = db().select("SELECT d.PaperSize FROM LabelSetup s JOIN LabelDefinitions d ON d.LabelID = s.LabelID "
                                    "WHERE s.PartyID = ?",
                                    {qlonglong(wedding)});
    ASSERT_FALSE(stocks.isEmpty());
    for (const QSqlRecord& stock : stocks) EXPECT_EQ(stock.value(0).toInt(), metric() ? 9 : 1);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OlderDatabasePaper, ::testing::ValuesIn(kDesktops), desktopName);

// An envelope of an older database printed from the envelope screen after the first start: the
// queue's page is the desktop's envelope, laid wide.
struct OlderPrintedCase {
    PaperDesktop desktop;
    double width, height;   // points
};

void PrintTo(const OlderPrintedCase& c, std::ostream* os) { PrintTo(c.desktop, os); }

class OlderDatabaseEnvelopePrinted : public TavrinTest, public ::testing::WithParamInterface<OlderPrintedCase> {};

TEST_P(OlderDatabaseEnvelopePrinted, ThroughThePdfQueue)
{
    const OlderPrintedCase& c = GetParam();
    if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
    generateDatabase(dataFolder(), 12, 97);
    db().execute("ALTER TABLE DBInfo DROP COLUMN ShippedPaperSet");
    const OnPaperDesktop desktop{c.desktop};
    {
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
    }
    const qlonglong party =
        db().scalar("SELECT min(e.PartyID) FROM EnvelopeSetup e JOIN PartyDetails d ON d.PartyID = e.PartyID").toLongLong();
    ASSERT_NE(party, 0);
    const QString name = db().scalar("SELECT PartyName FROM Parties WHERE PartyID = ?", {party}).toString();
    context().setEventID(long(party));
    context().setEventTypeEnum(2);
    frmMergeList screen(QStringLiteral("frmEnvelopes"), MergeScreenKind::envelopes());
    screen.show();
    screen.SelectAll();
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, true});
    whenModal([](QWidget* modal) {
        if (auto* preview = qobject_cast<frmPreview*>(modal)) preview->miFPrint_Click();
        modal->close();
    });
    screen.PrintEnvelope();
    ASSERT_EQ(promptStandIn.printDialogsOpened.size(), 1) << promptStandIn.messages().join('|').toStdString();
    const auto landed = queue.waitForJob(QStringLiteral("Envelopes_for_*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    const PageInk ink(landed.path, 1);
    ASSERT_TRUE(ink.ok());
    EXPECT_NEAR(ink.size().width(), c.width, 1) << name.toStdString();
    EXPECT_NEAR(ink.size().height(), c.height, 1);
    QFile::remove(landed.path);
    setPrinting(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OlderDatabaseEnvelopePrinted,
                         ::testing::Values(OlderPrintedCase{{"de_DE", "TavrinPDF", true}, 623.6, 311.8},
                                           OlderPrintedCase{{"en_GB", "", true}, 623.6, 311.8},
                                           OlderPrintedCase{{"sv_SE", "TavrinTrays", true}, 623.6, 311.8},
                                           OlderPrintedCase{{"en_US", "TavrinPDF", false}, 684, 297},
                                           OlderPrintedCase{{"C", "TavrinTrays", false}, 684, 297}),
                         [](const auto& info) { return desktopName({info.param.desktop, info.index}); });

// A desktop whose paper and unit are set apart: the paper of the locale of `lang` and the unit
// of `measurement` ("" for the same locale).
struct StockUnitsDesktop {
    const char* lang;
    const char* measurement;
    long paper;
    int units;
};

void PrintTo(const StockUnitsDesktop& d, std::ostream* os) { *os << d.lang << " measuring " << (*d.measurement ? d.measurement : d.lang); }

class ShippedStockUnits : public TavrinTest, public ::testing::WithParamInterface<StockUnitsDesktop> {};

// The first start shows each shipped stock of the desktop's paper that no one set in the
// desktop's unit; the stocks of other paper, one the user made and shipped ones the user set
// keep theirs, and no length of any stock changes.
TEST_P(ShippedStockUnits, TakeTheDesktopsUnitOnItsPaperAlone)
{
    const StockUnitsDesktop& d = GetParam();
    generateDatabase(dataFolder(), 4, 31);
    db().execute("ALTER TABLE DBInfo DROP COLUMN ShippedPaperSet");
    const qlonglong shippedUnit = d.paper == 9 ? 1 : 0;
    // Two shipped stocks of the paper the user set (a printer, a tray), and one the user made.
    QList<qlonglong> mine;
    for (const char* end : {"min", "max"})
        mine << db().scalar(QStringLiteral("SELECT %1(LabelID) FROM LabelDefinitions WHERE PaperSize = ? AND TentCard = 0")
                                .arg(QLatin1String(end)),
                            {qlonglong(d.paper)})
                    .toLongLong();
    db().execute("UPDATE LabelDefinitions SET PrinterName = 'TavrinTrays' WHERE LabelID = ?", {mine[0]});
    db().execute("UPDATE LabelDefinitions SET PaperBin = 2 WHERE LabelID = ?", {mine[1]});
    mine << db().insert("INSERT INTO LabelDefinitions (ManufacturerID, TentCard, PartNumber, LabelWidth, LabelHeight, PaperSize, "
                        "Width, Height, UnitsOfMeasure) SELECT ManufacturerID, 1, 'My cards', 5040, 5760, PaperSize, Width, "
                        "Height, UnitsOfMeasure FROM LabelDefinitions WHERE PaperSize = ? AND TentCard <> 0 ORDER BY LabelID LIMIT 1",
                        {qlonglong(d.paper)});
    const TableRows before = db().select("SELECT * FROM LabelDefinitions ORDER BY LabelID");
    ASSERT_GT(before.size(), 100);
    {
        const DefaultPrinter none{QString()};
        const LocaleVariables desktop{d.lang, d.lang, d.measurement};
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
    }
    const TableRows after = db().select("SELECT * FROM LabelDefinitions ORDER BY LabelID");
    ASSERT_EQ(after.size(), before.size());
    int shown = 0;
    for (int i = 0; i < before.size(); ++i) {
        const QSqlRecord& was = before[i];
        const bool settled = !mine.contains(was.value("LabelID").toLongLong()) && was.value("PaperSize").toLongLong() == d.paper &&
                             was.value("UnitsOfMeasure").toInt() == shippedUnit;
        shown += settled;
        SCOPED_TRACE(was.value("PartNumber").toString().toStdString());
        for (int c = 0; c < was.count(); ++c)
            if (was.fieldName(c) != QLatin1String("UnitsOfMeasure")) EXPECT_EQ(after[i].value(c), was.value(c)) << was.fieldName(c).toStdString();
        EXPECT_EQ(after[i].value("UnitsOfMeasure").toInt(), settled ? d.units : was.value("UnitsOfMeasure").toInt());
    }
    EXPECT_GT(shown, 10);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ShippedStockUnits,
                         ::testing::Values(StockUnitsDesktop{"fr_CA", "", 1, 1}, StockUnitsDesktop{"en_CA", "", 1, 1},
                                           StockUnitsDesktop{"es_MX", "", 1, 1}, StockUnitsDesktop{"en_US", "", 1, 0},
                                           StockUnitsDesktop{"en_US", "de_DE", 1, 1}, StockUnitsDesktop{"de_DE", "", 9, 1},
                                           StockUnitsDesktop{"de_DE", "en_US", 9, 0}),
                         [](const auto& info) {
                             return std::string(info.param.lang) + (*info.param.measurement ? std::string("_measure_") + info.param.measurement : "");
                         });

} // namespace
