#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "PageWords.h"
#include "PdfQueue.h"
#include "ReferenceRun.h"
#include "ScreenTestKit.h"
#include "CheckBoxPlace.h"
#include "RecordGridModel.h"
#include "StationeryCatalogue.h"
#include "StationeryDesignSession.h"
#include "StationeryMailMerge.h"
#include "TestEnvironment.h"
#include "frmAddPaperName.h"
#include "frmMergeList.h"
#include "frmPreview.h"
#include "frmPrintPreview.h"
#include "frmStationery.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Sheets printed from the label and envelope screens over a generated database, on the A4
// queue as the default printer: each as the queue is given it.
class ReferenceSheets : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), 40, 98);
        given_ = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
        setPrinting(nullptr);
        taking_.emplace(printing());
        keeping_.emplace(*taking_, given_);
        setPrinting(&*keeping_);
    }
    void TearDown() override
    {
        setPrinting(nullptr);
        TavrinTest::TearDown();
    }

    // The screen on the party with the fewest households invited that has a setup of the kind.
    std::unique_ptr<frmMergeList> open(const char* form, const MergeScreenKind& kind)
    {
        const QVariant party = db().scalar(
            QStringLiteral("SELECT s.PartyID FROM %1 s GROUP BY s.PartyID ORDER BY (SELECT count(DISTINCT d.PartyGroupID) FROM PartyDetails d "
                           "WHERE d.PartyID = s.PartyID), s.PartyID LIMIT 1")
                .arg(kind.setupTable));
        context().setEventID(long(party.toLongLong()));
        context().setEventTypeEnum(2);
        auto screen = std::make_unique<frmMergeList>(QLatin1String(form), kind);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        screen->SelectAll();
        return screen;
    }

    // Prints through the preview's Print, as the user does: the pages the queue was given.
    QStringList printed(const std::function<void()>& print)
    {
        QFile::remove(given_);
        promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, false});
        whenModal([](QWidget* modal) {
            if (auto* preview = qobject_cast<frmPreview*>(modal)) preview->arvPreview->printWithPrompt();
            if (auto* letters = qobject_cast<frmPrintPreview*>(modal)) letters->printDocument();
            modal->close();
        });
        print();
        QStringList lines = QFile::exists(given_) ? pdfPageWords(given_) : QStringList{QStringLiteral("no job")};
        for (const QString& message : promptStandIn.messages()) lines << QStringLiteral("told: ") + message;
        promptStandIn.clear();
        return lines;
    }

    const DefaultLocale american_{QLocale(QLocale::English, QLocale::UnitedStates)};
    const DefaultPrinter a4Queue_{QStringLiteral("TavrinPDF")};
    QString given_;
    std::optional<TakingPrinting> taking_;
    std::optional<KeepingPrinting> keeping_;
};

// Every label stock, a label for each household of a party on it.
TEST_F(ReferenceSheets, EveryLabelStock)
{
    ReferenceKind labels(QStringLiteral("prints/labels"));
    auto screen = open("frmLabels", MergeScreenKind::labels());
    auto* makers = screen->findChild<QComboBox*>(QStringLiteral("cboLabelSetup"));
    auto* stocks = screen->findChild<QListWidget*>(QStringLiteral("lstLabels"));
    ASSERT_TRUE(makers && stocks);
    for (int maker = 0; maker < makers->count(); ++maker) {
        makers->setCurrentIndex(maker);
        for (int stock = 0; stock < stocks->count(); ++stock) {
            stocks->setCurrentRow(stock);
            labels.check(makers->itemText(maker) + QLatin1Char('-') + stocks->item(stock)->text().section(QStringLiteral(" - "), 0, 0),
                         printed([&] { screen->PrintLabels(); }));
        }
    }
    labels.finish();
}

// Every envelope size Page Setup offers the envelope screen's setup, one party's invitations.
TEST_F(ReferenceSheets, EveryEnvelopeSize)
{
    ReferenceKind envelopes(QStringLiteral("prints/envelopes"));
    auto screen = open("frmEnvelopes", MergeScreenKind::envelopes());
    auto* edit = screen->findChild<QPushButton*>(QStringLiteral("cmdSetup"));
    ASSERT_NE(edit, nullptr);
    QStringList sizes;
    whenModal([&sizes](QWidget* modal) {
        if (auto* sizeBox = modal->findChild<QComboBox*>(QStringLiteral("cboEnvelopeSizes")))
            for (int i = 0; i < sizeBox->count(); ++i) sizes << sizeBox->itemText(i);
        modal->close();
    });
    edit->click();
    ASSERT_FALSE(sizes.isEmpty());
    for (int size = 0; size < sizes.size(); ++size) {
        whenModal([size](QWidget* modal) {
            if (auto* sizeBox = modal->findChild<QComboBox*>(QStringLiteral("cboEnvelopeSizes"))) {
                sizeBox->setCurrentIndex(size);
                emit sizeBox->activated(size);   // as a user's pick
            }
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))) ok->click();
        });
        edit->click();
        envelopes.check(sizes.at(size), printed([&] { screen->PrintEnvelope(); }));
    }
    envelopes.finish();
}

// Where the Stationery screen lists items of a template's kind: the category, and the entry of
// its second list (the kind itself for forms, letters and greeting cards, else the party of that
// kind with the most households invited; place cards go with every party).
struct StationeryPlace {
    QString category;
    QVariant entry;
};

StationeryPlace placeOf(CDBConnection& db, AppContext& context, qlonglong type)
{
    const qlonglong kind = db.scalar(QStringLiteral("SELECT EventTypeID FROM StationeryTypes WHERE StationeryTypeID = ?"), {type}).toLongLong();
    if (kind == context.FamilyAndFriendsEventTypeID()) return {QStringLiteral("Forms and Letters"), type};
    if (kind == context.GreetingCardEventTypeID()) return {QStringLiteral("Greeting Cards"), type};
    const QString mostInvited = QStringLiteral(
        "SELECT p.PartyID FROM Parties p WHERE %1 ORDER BY (SELECT count(DISTINCT d.PartyGroupID) FROM PartyDetails d "
        "WHERE d.PartyID = p.PartyID) DESC, p.PartyID LIMIT 1");
    if (kind != 0)
        return {kind == context.HolidayCardEventTypeID() ? QStringLiteral("Holiday Cards") : QStringLiteral("Parties"),
                db.scalar(mostInvited.arg(QStringLiteral("p.EventTypeID = ?")), {kind})};
    return {QStringLiteral("Parties"), db.scalar(mostInvited.arg(QStringLiteral("p.EventTypeID NOT IN (?, ?, ?)")),
                                                 {qlonglong(context.FamilyAndFriendsEventTypeID()), qlonglong(context.HolidayCardEventTypeID()),
                                                  qlonglong(context.GreetingCardEventTypeID())})};
}

// Each shipped template chosen for an item of its kind on the Stationery screen ("Select
// Template"; an item added first where there is none), merged for the first three households
// listed on the Mail Merge tab.
TEST_F(ReferenceSheets, EveryTemplateMerged)
{
    ReferenceKind merges(QStringLiteral("prints/stationery"));
    for (const QSqlRecord& shipped :
         db().select(QStringLiteral("SELECT t.TemplateID, t.StationeryTypeID, k.Description, t.Style FROM StationeryTemplates t "
                                    "JOIN StationeryTypes k USING (StationeryTypeID) ORDER BY t.TemplateID"))) {
        const QString name = shipped.value(2).toString() + QLatin1Char('-') + shipped.value(3).toString();
        const qlonglong type = shipped.value(1).toLongLong();
        const StationeryPlace place = placeOf(db(), context(), type);
        if (place.entry.isNull()) {
            merges.check(name, {QStringLiteral("no party of this kind in the generated database")});
            continue;
        }
        if (place.category == QLatin1String("Parties")) context().setEventID(long(place.entry.toLongLong()));
        frmStationery screen;
        // "Select Template": the designer's template list, the shipped one ticked, left with Yes.
        screen.editStationery = [this, template_ = shipped.value(0).toLongLong()](long id, long typeId, long mode, const QString& party,
                                                                                  long partyId) {
            StationeryDesignSession designer(db(), id, typeId, StationeryDesignSession::EditMode(mode), party, partyId);
            designer.load();
            for (int row = 0; row < designer.templates().size(); ++row)
                if (designer.templates()[row].id == template_) designer.tickTemplate(row);
            designer.close();
        };
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        screen.cboEventTypes()->setCurrentIndex(int(StationeryCatalogue::categoryTexts().indexOf(place.category)));
        screen.cboParties()->setCurrentIndex(screen.cboParties()->findData(place.entry));
        const auto itemOfKind = [&] {
            return db().scalar(QStringLiteral("SELECT DocumentName FROM StationerySetup WHERE StationeryTypeID = ? AND %1 = ? "
                                              "ORDER BY StationeryID LIMIT 1")
                                   .arg(place.entry == type ? QStringLiteral("StationeryTypeID") : QStringLiteral("PartyID")),
                               {type, place.entry});
        };
        if (itemOfKind().isNull()) {
            whenModal([style = shipped.value(3).toString()](QWidget* modal) {
                if (auto* naming = qobject_cast<frmAddPaperName*>(modal)) {
                    naming->txtPaperName->setText(style);
                    naming->cmdOK_Click();
                }
            });
            screen.Add();
        }
        const auto listed = screen.lstStationery()->findItems(itemOfKind().toString(), Qt::MatchExactly);
        ASSERT_FALSE(listed.isEmpty()) << name.toStdString();
        screen.lstStationery()->setCurrentItem(listed.first());
        for (QPushButton* button : screen.findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Select Template")) button->click();
        // The first three households ticked, the others not.
        screen.tabPreview()->setCurrentIndex(1);
        StationeryMailMerge& tab = *screen.mailMerge();
        QTest::mouseClick(tab.deselectAllButton(), Qt::LeftButton);
        QTableView& grid = *tab.vsfNames();
        QTest::qWait(50);   // the grid laid out as shown
        for (int row = 0; row < std::min(3, tab.names()->recordCount()); ++row)
            clickAt(grid.viewport()->mapToGlobal(checkBoxCentre(grid, grid.model()->index(row, tab.names()->columnIndex(QStringLiteral("Print"))))));
        screen.tabPreview()->setCurrentIndex(0);
        merges.check(name, printed([&] { screen.PrintStationery(); }));
    }
    merges.finish();
}

} // namespace
