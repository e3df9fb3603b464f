/*
 * Checks that a new wedding's place card keeps one label stock, and so one sheet and one unit,
 * from its database row through the designer, Page Setup, the preview and the printed PDFs. Each
 * case sets up a desktop, runs the start-up and adds the party through the Add dialog before
 * anything is compared. The stock's row in LabelDefinitions is the yardstick for the screens, in
 * twips; the PDFs are measured against the case's sheet in points. A second suite resizes one
 * invitation template and checks that only its item leaves the desktop's paper.
 */
#include "DefaultPrinter.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "PagedView.h"
#include "PdfQueue.h"
#include "RichDocument.h"
#include "RulerModel.h"
#include "StartUp.h"
#include "StationeryDesignSession.h"
#include "StationeryScreenKit.h"
#include "frmAddEvent.h"
#include "frmPageSetup.h"
#include "frmPreview.h"
#include "frmStationeryDesign.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTextBlock>
#include <cmath>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Paper codes as the PaperSize columns and the Page Setup list carry them; the pair below holds
// the values of UnitsOfMeasure. The tests compare them directly with stored values, so the numbers
// must match the database.
constexpr long kLetter = 1, kA4 = 9;
constexpr int kInches = 0, kMillimetres = 1;

// A desktop and what a new party's place card starts on there: the paper of its stock, the
// desktop's unit, which the stock is shown in, and the sheet in points. `measurement` is the
// locale the desktop measures by where it is set apart from its paper's ("" where not).
struct PlaceCardDesktop {
    PaperDesktop desktop;
    long paper;
    int units;
    // A point is 20 twips: A4's width of 11906 twips is 595.3 here, and Letter's 12240 is 612.
    QSizeF sheet;
    // Empty rather than null where unused, because SetUp reads its first character to decide.
    const char* measurement = "";
};

// GoogleTest finds this overload through the type's own namespace. It prints the desktop alone;
// the measuring locale shows in the test's name instead.
void PrintTo(const PlaceCardDesktop& d, std::ostream* os) { PrintTo(d.desktop, os); }

// The program started on a new database, a wedding added with the Add dialog, its place card:
// every place the user meets it gives the one stock and its sheet.
class PlaceCardPaper : public frmStationeryTest, public ::testing::WithParamInterface<PlaceCardDesktop> {
protected:
    // The desktop is in place before the test body calls start(), so the start-up and the Add
    // dialog already run on it. The measuring locale comes after it so that it has the last word:
    // in the de_DE case measured as en_US, the first two arguments stay de_DE and only the third
    // differs.
    void SetUp() override
    {
        frmStationeryTest::SetUp();
        desktop_.emplace(GetParam().desktop);
        const char* locale = GetParam().desktop.locale;
        if (*GetParam().measurement) measurement_.emplace(locale, locale, GetParam().measurement);
    }
    // Undoes SetUp in reverse, since the measuring locale was laid over the desktop. The printing
    // override is cleared as well, because the test points it at objects that live only in its
    // body.
    void TearDown() override
    {
        measurement_.reset();
        desktop_.reset();
        setPrinting(nullptr);
        frmStationeryTest::TearDown();
    }

    bool start()
    {
        StartUp startUp(context());
        // Has to be set before run(), or every case would sit through the splash wait.
        startUp.splashWaitMs = 0;
        return startUp.run(nullptr);
    }

    // A party of `type` added as the user adds one.
    static long addParty(const QString& type, const QString& name)
    {
        QListWidget parties;
        frmAddEvent dialog(&parties);
        // The controls are found by object name, so a renamed control gives a null pointer here. A
        // type missing from the box gives index -1, which leaves nothing selected.
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"));
        types->setCurrentIndex(types->findText(type));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(name);
        dialog.cmdOK_Click();
        return dialog.newPartyId();
    }

    // No matching row gives an empty record rather than an error, so callers check isEmpty()
    // before reading columns.
    QSqlRecord row(const char* sql, const QVariant& key) { return db().selectOne(QString::fromLatin1(sql), {key}).value_or(QSqlRecord()); }

    // The name the PDF queue gives its paper of `code`.
    static QString queuesMedia(long code)
    {
        // Matched by code, because the job's options name the paper by the queue's media name. A
        // code the queue does not list gives a null string.
        for (const PaperSize& size : printing().paperSizes(QStringLiteral("TavrinPDF")))
            if (size.code == code) return size.media;
        return QString();
    }

    // The sheet a job was given, in points, read from the queue's file.
    static std::optional<QSizeF> landedSheet(const PdfQueueTurn& queue, const char* pattern)
    {
        const auto landed = queue.waitForJob(QString::fromLatin1(pattern));
        // Reports with EXPECT and an empty optional, because GoogleTest's ASSERT macros need a
        // function that returns void. The callers assert on the optional instead.
        EXPECT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
        if (landed.path.isEmpty()) return std::nullopt;
        // Opened before the file is removed. Both callers wait for "*.pdf", so a file left in the
        // folder would match the next job's pattern too.
        const PageInk ink(landed.path, 1);
        QFile::remove(landed.path);
        EXPECT_TRUE(ink.ok());
        return ink.size();
    }

private:
    // Declared in the order they are set up, so plain destruction would also drop the measuring
    // locale before the desktop.
    std::optional<OnPaperDesktop> desktop_;
    std::optional<LocaleVariables> measurement_;
};

TEST_P(PlaceCardPaper, TheStockItemRulerPageSetupPreviewAndPrintsAgree)
{
    const PlaceCardDesktop& c = GetParam();
    // Every case prints to TavrinPDF by name, even where its desktop names TavrinTrays or no
    // printer, so the whole suite depends on this queue.
    if (!printing().printers().contains(QStringLiteral("TavrinPDF"))) GTEST_SKIP() << "no TavrinPDF queue (run scripts/cups-queue)";
    ASSERT_TRUE(start()) << promptStandIn.lastText().toStdString();
    const long party = addParty(QStringLiteral("Wedding"), QStringLiteral("Hochzeit Keller"));
    ASSERT_NE(party, 0);

    // The item and its stock.
    const QSqlRecord item = row("SELECT * FROM StationerySetup WHERE PartyID = ? AND MultiplePerPage <> 0", qlonglong(party));
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(item.value("DocumentName").toString(), QStringLiteral("Place Card"));
    const QSqlRecord stock = row("SELECT * FROM LabelDefinitions WHERE LabelID = ?", item.value("LabelID"));
    ASSERT_FALSE(stock.isEmpty());
    EXPECT_NE(stock.value("TentCard").toInt(), 0);
    EXPECT_EQ(stock.value("PaperSize").toLongLong(), c.paper) << stock.value("PartNumber").toString().toStdString();
    EXPECT_EQ(stock.value("UnitsOfMeasure").toInt(), c.units);
    // The item carries its own columns for the sheet and unit, and they have to equal the stock's.
    // Comparing as numbers keeps the columns' storage types out of it.
    for (const char* column : {"PaperSize", "Width", "Height", "UnitsOfMeasure", "Orientation"})
        EXPECT_EQ(item.value(column).toDouble(), stock.value(column).toDouble()) << column;
    const int cardWidth = stock.value("LabelWidth").toInt(), cardHeight = stock.value("LabelHeight").toInt();

    // The designer: one card of the stock, the ruler in the stock's unit; Page Setup shows the
    // stock and its sheet; File > Print asks for the sheet.
    {
        // The enclosing block ends the designer and its queue turn before the Stationery screen
        // prints in a turn of its own.
        frmStationeryDesign designer(long(item.value("StationeryID").toLongLong()), long(item.value("StationeryTypeID").toLongLong()),
                                     0, QStringLiteral("Hochzeit Keller"), party);
        designer.load();
        designer.show();
        EXPECT_EQ(designer.rulerUnits(), c.units == kMillimetres ? RulerScale::Metric : RulerScale::Inches);
        // The page being designed is a single card, so its size is the label's and not the
        // sheet's.
        EXPECT_EQ(RichDocument::pageSetup(designer.session().document()).width, cardWidth);
        EXPECT_EQ(RichDocument::pageSetup(designer.session().document()).height, cardHeight);
        bool shown = false;
        // Registered before runTool, because a modal dialog holds up the call that opens it. The
        // flag shows that Page Setup really came up; without it the checks inside could be skipped
        // unnoticed.
        whenModal([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<frmPageSetup*>(modal)) {
                shown = true;
                EXPECT_TRUE(dialog->chkMultiple->isChecked());
                EXPECT_EQ(dialog->cboPartNumbers->currentText(), stock.value("PartNumber").toString());
                EXPECT_EQ(dialog->optMillimeters->isChecked(), c.units == kMillimetres);
                EXPECT_EQ(dialog->cboEnvelopeSizes->currentData().toLongLong(), c.paper);
                // The card and its sheet in that unit.
                const auto inUnits = [&](double twips) { return c.units == kMillimetres ? std::round(twips * 10 / 567) : twips / 1440; };
                // With 567 twips to the centimetre, 11906 twips give 209.98, rounded to 210 mm. In
                // inches 11906 / 1440 is 8.268, which a field may show as 8.27; the slack of half
                // a hundredth lets that pass.
                const double slack = c.units == kMillimetres ? 0.5 : 0.005;
                // The label fields run height first: index 0 is the height and index 1 the width.
                for (const auto& [field, twips] : {std::pair{dialog->sngLabelDim[1], cardWidth},
                                                   std::pair{dialog->sngLabelDim[0], cardHeight},
                                                   std::pair{dialog->sngWidth, stock.value("Width").toInt()},
                                                   std::pair{dialog->sngHeight, stock.value("Height").toInt()}}) {
                    bool read = false;
                    // Read by the default locale, since a German desktop writes 8,27 where an
                    // English one writes 8.27. Inside this loop the number hides the outer flag of
                    // the same name.
                    const double shown = QLocale().toDouble(field->text(), &read);
                    EXPECT_TRUE(read) << field->objectName().toStdString() << " " << field->text().toStdString();
                    EXPECT_NEAR(shown, inUnits(twips), slack) << field->objectName().toStdString();
                }
                dialog->cmdCancel->click();
            }
            // Whatever modal came up has to be gone, or runTool would not return.
            if (modal->isVisible()) modal->close();
        });
        designer.runTool("mnuFile", "btnPageSetup");
        EXPECT_TRUE(shown);

        const QString given = QDir(dataFolder()).filePath(QStringLiteral("designer.pdf"));
        // Wraps the real queue, so the test can read both the options it recorded and the file the
        // queue delivers. It must outlive its time as the override, which is why that is cleared
        // straight after the print.
        KeepingPrinting keeping(printing(), given);
        setPrinting(&keeping);
        const PdfQueueTurn queue;
        // Queued before Print asks for it; printDialogsOpened then shows that the question was
        // put.
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        designer.runTool("mnuFile", "btnPrint");
        setPrinting(nullptr);
        ASSERT_FALSE(promptStandIn.printDialogsOpened.isEmpty());
        EXPECT_EQ(keeping.lastOptions().paperMedia, queuesMedia(c.paper)) << "the paper the designer's job asks for";
        const auto sheet = landedSheet(queue, "*.pdf");
        ASSERT_TRUE(sheet);
        EXPECT_NEAR(sheet->width(), c.sheet.width(), 1);
        EXPECT_NEAR(sheet->height(), c.sheet.height(), 1);
    }

    // The Stationery screen: the Preview tab shows one card, its name on the lower half, the
    // face that stands up; Print gives the stock's sheet with the name there too.
    db().execute("INSERT INTO GroupIDs (Address) VALUES ('Bahnhofstrasse 1')");
    const qlonglong group = db().scalar("SELECT max(GroupID) FROM GroupIDs").toLongLong();
    // StationeryText refers to this PartyDetails row and not to the group itself, so the two ids
    // are kept apart. Only one label is entered for the item, so one name is expected on the
    // sheet.
    const qlonglong partyGroup = db().insert("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)", {qlonglong(party), group});
    const qlonglong guest = db().insert("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'Anna', 'Keller')", {group});
    db().execute("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, 1)", {qlonglong(party), guest});
    db().execute("INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Label, Print) VALUES (?, ?, ?, 'Anna Keller', 1)",
                 {item.value("StationeryID"), partyGroup, QString::number(guest)});
    context().setEventID(party);
    auto screen = std::make_unique<frmStationery>();
    screen->setShell(&shell);
    chooseCategory(*screen, QStringLiteral("Parties"));
    // A missing name gives -1, which the assertion stops before it is used as a row.
    const int listed = int(listedItems(*screen).indexOf(QStringLiteral("Place Card")));
    ASSERT_GE(listed, 0) << listedItems(*screen).join('|').toStdString();
    screen->lstStationery()->setCurrentRow(listed);
    screen->tabPreview()->setCurrentIndex(0);
    const QTextDocument& preview = *screen->preview()->document();
    const PageSetup card = RichDocument::pageSetup(preview);
    EXPECT_EQ(card.width, cardWidth);
    EXPECT_EQ(card.height, cardHeight);
    EXPECT_EQ(PageRenderer::pageCount(preview), 1);
    bool named = false;
    // The preview shows the template's placeholder, not Anna's name. Positions are in twips down a
    // page that is one card, so the lower half starts at cardHeight / 2, with one twip allowed for
    // the whole-number division.
    for (QTextBlock block = preview.begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(QStringLiteral("Guest's Name Here"))) continue;
        named = true;
        const double top = PageRenderer::blockOrigin(preview, block).y();
        EXPECT_GE(top, cardHeight / 2 - 1) << "the name on the half that faces backwards";
        EXPECT_LT(top, cardHeight);
    }
    EXPECT_TRUE(named);

    const QString given = QDir(dataFolder()).filePath(QStringLiteral("sheet.pdf"));
    KeepingPrinting keeping(printing(), given);
    setPrinting(&keeping);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    // The modal here is the print preview: its own Print command sends the job, and closing it
    // lets PrintStationery return.
    whenModal([](QWidget* modal) {
        if (auto* sheets = qobject_cast<frmPreview*>(modal)) sheets->miFPrint_Click();
        modal->close();
    });
    screen->PrintStationery();
    setPrinting(nullptr);
    EXPECT_EQ(keeping.lastOptions().paperMedia, queuesMedia(c.paper)) << "the paper the sheet's job asks for";
    const auto sheet = landedSheet(queue, "*.pdf");
    ASSERT_TRUE(sheet);
    // Short side is compared with short side and long with long, so a sheet turned to landscape
    // still counts as the same paper.
    EXPECT_NEAR(std::min(sheet->width(), sheet->height()), std::min(c.sheet.width(), c.sheet.height()), 1);
    EXPECT_NEAR(std::max(sheet->width(), sheet->height()), std::max(c.sheet.width(), c.sheet.height()), 1);
    bool printedName = false;
    for (const PdfWord& w : pdfWords(given, 1)) {
        if (w.text != QLatin1String("Anna")) continue;
        printedName = true;
        const double cardTop = stock.value("TopMargin").toDouble() / 20;
        // Dividing twips by 40 gives half the height in points: a card 2880 twips high is 144 pt,
        // and its standing half begins 72 pt below its top. One point is allowed for slack.
        EXPECT_GT(w.box.top(), cardTop + cardHeight / 40.0 - 1) << "the printed name on the half that faces backwards";
    }
    EXPECT_TRUE(printedName);
}

const PaperDesktop kSwiss{"de_CH", "TavrinPDF", true};

// Paper and unit vary separately: the Canadian and Mexican desktops pair Letter with millimetres,
// and de_DE measured as en_US pairs A4 with inches. Rows that differ only in the printer expect
// the same result.
INSTANTIATE_TEST_SUITE_P(Desktops, PlaceCardPaper,
                         ::testing::Values(PlaceCardDesktop{kSwiss, kA4, kMillimetres, {595.3, 841.9}},
                                           PlaceCardDesktop{{"de_DE", "", true}, kA4, kMillimetres, {595.3, 841.9}},
                                           PlaceCardDesktop{{"de_DE", "TavrinTrays", true}, kA4, kMillimetres, {595.3, 841.9}},
                                           PlaceCardDesktop{{"fr_CA", "TavrinPDF", false}, kLetter, kMillimetres, {612, 792}},
                                           PlaceCardDesktop{{"fr_CA", "", false}, kLetter, kMillimetres, {612, 792}},
                                           PlaceCardDesktop{{"en_CA", "TavrinTrays", false}, kLetter, kMillimetres, {612, 792}},
                                           PlaceCardDesktop{{"es_MX", "TavrinPDF", false}, kLetter, kMillimetres, {612, 792}},
                                           PlaceCardDesktop{{"de_DE", "TavrinPDF", true}, kA4, kInches, {595.3, 841.9}, "en_US"},
                                           PlaceCardDesktop{{"en_US", "TavrinPDF", false}, kLetter, kInches, {612, 792}},
                                           PlaceCardDesktop{{"en_US", "", false}, kLetter, kInches, {612, 792}}),
                         [](const auto& info) {
                             const std::string measured = *info.param.measurement ? std::string("_measure_") + info.param.measurement : "";
                             // desktopName takes GoogleTest's info for a plain PaperDesktop, so
                             // one is built from the case's desktop and index.
                             return desktopName({info.param.desktop, info.index}) + measured;
                         });

// A template the user sized (5 x 7 in, no printer chosen) gives a new party's item its own page on
// every desktop; the templates still as shipped give theirs the desktop's paper.
class UserSizedTemplate : public frmStationeryTest, public ::testing::WithParamInterface<PaperDesktop> {};

TEST_P(UserSizedTemplate, GivesANewPartysItemItsOwnPage)
{
    const OnPaperDesktop desktop{GetParam()};
    StartUp startUp(context());
    startUp.splashWaitMs = 0;
    ASSERT_TRUE(startUp.run(nullptr));
    // At 1440 twips to the inch, 7200 by 10080 is 5 by 7 inches. The change has to come before the
    // party is added, since its items take their page from the templates then.
    db().execute("UPDATE StationeryTemplates SET PaperSize = 256, Width = 7200, Height = 10080, UnitsOfMeasure = 0 "
                 "WHERE Style = 'Wedding Invitation'");
    ASSERT_TRUE(startUp.run(nullptr));   // a later start leaves it as the user sized it
    QListWidget parties;
    frmAddEvent dialog(&parties);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"));
    types->setCurrentIndex(types->findText(QStringLiteral("Wedding")));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("Our Wedding"));
    dialog.cmdOK_Click();
    const long party = dialog.newPartyId();
    ASSERT_NE(party, 0);
    // Leaves out the place card, whose paper comes from a label stock.
    for (const QSqlRecord& item : db().select("SELECT * FROM StationerySetup WHERE PartyID = ? AND MultiplePerPage = 0",
                                              {qlonglong(party)})) {
        const bool sized = item.value("DocumentName").toString() == QLatin1String("Wedding Invitation");
        SCOPED_TRACE(item.value("DocumentName").toString().toStdString());
        StationeryDesignSession session(db(), long(item.value("StationeryID").toLongLong()),
                                        long(item.value("StationeryTypeID").toLongLong()), 0, QStringLiteral("Our Wedding"), party);
        session.load();
        // The sized item expects the same page everywhere, so it is decided first. For the others
        // the metric flag settles both paper and unit, which holds for these four desktops but
        // would not for fr_CA, with Letter and millimetres.
        EXPECT_EQ(session.paper().PaperSize(), sized ? 256 : GetParam().metric ? kA4 : kLetter);
        EXPECT_EQ(session.paper().Width(), sized ? 7200 : GetParam().metric ? 11906 : 12240);
        EXPECT_EQ(session.paper().Height(), sized ? 10080 : GetParam().metric ? 16838 : 15840);
        EXPECT_EQ(session.paper().UnitsOfMeasure(), sized || !GetParam().metric ? kInches : kMillimetres);
        EXPECT_EQ(session.rulerUnits(), sized || !GetParam().metric ? RulerScale::Inches : RulerScale::Metric);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, UserSizedTemplate,
                         ::testing::Values(PaperDesktop{"de_DE", "", true}, PaperDesktop{"de_CH", "TavrinPDF", true},
                                           PaperDesktop{"en_US", "TavrinPDF", false}, PaperDesktop{"sv_SE", "TavrinTrays", true}),
                         desktopName);

} // namespace
