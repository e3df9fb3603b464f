#include "CDBConnection.h"
#include "DefaultPrinter.h"
#include "DesktopPaper.h"
#include "PageInk.h"
#include "PagedView.h"
#include "PaperNames.h"
#include "PdfQueue.h"
#include "RichDocument.h"
#include "StationeryDesignSession.h"
#include "StationeryScreenKit.h"
#include "frmPrintPreview.h"

#include <QFile>
#include <QSqlRecord>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// What each of the Stationery screen's paths gives for an item's page.
struct PathPages {
    PageSetup preview;   // the Preview tab's page
    PageSetup merged;    // the page the marked names were merged onto
    QSizeF printed;      // points, the page the PDF queue printed
};

// An item made on a desktop, the shipped graduation announcement or a new one of the user's own:
// the Stationery screen's Preview, its merge and its print through the PDF queue give the page
// stored with it, and after the default printer changed they give it still, the row untouched.
// An item of a database an earlier build made (its template's Letter page copied, no unit, no
// mark of a first start) is set on the desktop's paper by the first start of this build.
struct PathCase {
    PaperDesktop desktop;
    bool shipped;
    bool olderDatabase = false;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    PrintTo(c.desktop, os);
    *os << (c.shipped ? " graduation announcement" : " new item");
}

class StationeryPathsPaper : public frmStationeryTest, public ::testing::WithParamInterface<PathCase> {
protected:
    bool metric() const { return GetParam().desktop.metric; }

    // The item as the user makes it: added at a graduation party, and for the shipped kind given
    // the "Graduation Announcement" template in the designer.
    long makeItem()
    {
        partyOfItem = long(db().insert("INSERT INTO Parties (EventTypeID, PartyName) VALUES (8, 'Grad Party')"));
        CDBConnection cnn;
        if (GetParam().olderDatabase) {
            db().execute("ALTER TABLE DBInfo DROP COLUMN ShippedPaperSet");
            const long id = long(db().insert(
                "INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, DocumentName, Document, PaperSize, Width, "
                "Height, TopMargin, BottomMargin, LeftMargin, RightMargin, Orientation) SELECT ?, StationeryTypeID, TemplateID, "
                "Style, Document, PaperSize, Width, Height, TopMargin, BottomMargin, LeftMargin, RightMargin, Orientation "
                "FROM StationeryTemplates WHERE Style = 'Graduation Announcement'",
                {qlonglong(partyOfItem)}));
            DesktopPaper::settleShippedRows(cnn);   // this build's first start on the database
            // The designer shows the page the Stationery screen prints, its ruler in the page's unit.
            StationeryDesignSession session(db(), id, 12, 1, QStringLiteral("Grad Party"), partyOfItem);
            session.load();
            EXPECT_EQ(session.paper().PaperSize(), metric() ? 9 : 1);
            EXPECT_EQ(session.paper().UnitsOfMeasure(), metric() ? 1 : 0);
            EXPECT_EQ(session.rulerUnits(), metric() ? 1 : 2);
            return id;
        }
        if (!GetParam().shipped) {
            const long id = PaperNames(cnn).add(partyOfItem, PaperStationery, CategoryParties, QStringLiteral("Menu cards"));
            db().execute("UPDATE StationerySetup SET Document = ? WHERE StationeryID = ?",
                         {QString::fromLatin1(kLetterWithField), qlonglong(id)});
            return id;
        }
        DesktopPaper::settleShippedRows(cnn);   // the database's first start on this desktop
        const long id = PaperNames(cnn).add(partyOfItem, PaperStationery, CategoryParties, QStringLiteral("Announcement"));
        StationeryDesignSession session(db(), id, 12, 1, QStringLiteral("Grad Party"), partyOfItem);
        session.load();
        int row = 0;
        while (row < session.templates().size() && session.templates()[row].style != QLatin1String("Graduation Announcement"))
            ++row;
        EXPECT_LT(row, session.templates().size());
        session.showTemplate(row);
        session.tickTemplate(row);
        promptStandIn.answers.enqueue(Yes);
        session.close();
        return id;
    }

    // A household of one, "First Last", invited to the item's party and marked on the Mail Merge tab.
    void markRecipient(long stationeryId, const QString& label)
    {
        const long group = long(db().insert("INSERT INTO GroupIDs (Address) VALUES ('1 Main St')"));
        const long partyGroup = long(db().insert("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)",
                                                 {qlonglong(partyOfItem), qlonglong(group)}));
        const long guest = long(db().insert("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, ?, ?)",
                                            {qlonglong(group), label.section(QLatin1Char(' '), 0, 0),
                                             label.section(QLatin1Char(' '), 1)}));
        db().execute("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)", {qlonglong(partyOfItem), qlonglong(guest)});
        db().execute("INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Label, Print) VALUES (?, ?, ?, ?, 1)",
                     {qlonglong(stationeryId), qlonglong(partyGroup), QString::number(guest), label});
    }

    // The Stationery screen on the item: its Preview, then Print, merged and sent to TavrinPDF.
    std::optional<PathPages> walk(long stationeryId, const QString& name)
    {
        context().setEventID(partyOfItem);
        auto screen = std::make_unique<frmStationery>();
        screen->setShell(&shell);
        chooseCategory(*screen, QStringLiteral("Parties"));
        const int row = int(listedItems(*screen).indexOf(name));
        EXPECT_GE(row, 0) << listedItems(*screen).join('|').toStdString();
        if (row < 0) return std::nullopt;
        screen->lstStationery()->setCurrentRow(row);
        screen->tabPreview()->setCurrentIndex(0);

        PathPages pages;
        pages.preview = RichDocument::pageSetup(*screen->preview()->document());
        const PdfQueueTurn queue;
        promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, false});
        bool merged = false;
        whenModal([&](QWidget* modal) {
            if (auto* window = qobject_cast<frmPrintPreview*>(modal)) {
                merged = window->document().toPlainText().contains(QStringLiteral("Ann Archer"));
                pages.merged = RichDocument::pageSetup(window->document());
                window->printDocument();
            }
            modal->close();
        });
        screen->PrintStationery();
        EXPECT_TRUE(merged) << promptStandIn.messages().join('|').toStdString();
        const auto landed = queue.waitForJob(QStringLiteral("*Grad_Party*.pdf"));
        EXPECT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
        if (landed.path.isEmpty()) return std::nullopt;
        const PageInk ink(landed.path, 1);
        EXPECT_TRUE(ink.ok());
        pages.printed = ink.size();
        QFile::remove(landed.path);
        return pages;
    }

    long partyOfItem = 0;
};

TEST_P(StationeryPathsPaper, PreviewMergeAndPrintGiveTheStoredPage)
{
    const PathCase& c = GetParam();
    std::optional<OnPaperDesktop> desktop{c.desktop};
    for (const char* queue : {"TavrinPDF", "TavrinTrays"})
        if (!printing().printers().contains(QString::fromLatin1(queue))) GTEST_SKIP() << "no " << queue << " queue (run scripts/cups-queue)";
    const long id = makeItem();
    markRecipient(id, QStringLiteral("Ann Archer"));
    const QString select = QStringLiteral("SELECT * FROM StationerySetup WHERE StationeryID = ?");
    const QSqlRecord made = *db().selectOne(select, {qlonglong(id)});
    EXPECT_EQ(made.value("PaperSize").toInt(), metric() ? 9 : 1);
    EXPECT_EQ(made.value("Width").toInt(), metric() ? 11906 : 12240);
    EXPECT_EQ(made.value("Height").toInt(), metric() ? 16838 : 15840);
    EXPECT_EQ(made.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    const QString name = made.value("DocumentName").toString();
    const QSizeF points = metric() ? QSizeF(595.3, 841.9) : QSizeF(612, 792);

    // Then the printer whose paper is the other one becomes the default.
    const char* later = metric() ? "TavrinTrays" : "TavrinPDF";
    for (const char* printer : {c.desktop.printer, later}) {
        desktop.reset();
        desktop.emplace(PaperDesktop{c.desktop.locale, printer, c.desktop.metric});
        const auto pages = walk(id, name);
        ASSERT_TRUE(pages) << printer;
        EXPECT_EQ(pages->preview.width, made.value("Width").toInt()) << printer;
        EXPECT_EQ(pages->preview.height, made.value("Height").toInt()) << printer;
        EXPECT_EQ(pages->merged, pages->preview) << printer;
        EXPECT_NEAR(pages->printed.width(), points.width(), 1) << printer;
        EXPECT_NEAR(pages->printed.height(), points.height(), 1) << printer;
        const QSqlRecord now = *db().selectOne(select, {qlonglong(id)});
        for (int i = 0; i < now.count(); ++i) EXPECT_EQ(now.value(i), made.value(i)) << now.fieldName(i).toStdString() << " " << printer;
    }
}

std::vector<PathCase> pathCases()
{
    std::vector<PathCase> cases;
    for (const PaperDesktop& d : kDesktops)
        for (bool shipped : {true, false}) cases.push_back({d, shipped});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Desktops, StationeryPathsPaper, ::testing::ValuesIn(pathCases()),
                         [](const auto& info) {
                             return desktopName({info.param.desktop, info.index}) + (info.param.shipped ? "Shipped" : "New");
                         });

INSTANTIATE_TEST_SUITE_P(OlderDatabase, StationeryPathsPaper,
                         ::testing::Values(PathCase{{"de_DE", "TavrinPDF", true}, true, true},
                                           PathCase{{"en_GB", "", true}, true, true},
                                           PathCase{{"sv_SE", "TavrinTrays", true}, true, true},
                                           PathCase{{"en_US", "TavrinPDF", false}, true, true},
                                           PathCase{{"C", "TavrinTrays", false}, true, true}),
                         [](const auto& info) { return desktopName({info.param.desktop, info.index}); });

} // namespace
