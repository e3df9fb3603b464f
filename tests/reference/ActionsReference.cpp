/*
 * Drives the program's main window with clicks and keys through whole user flows and hands the
 * lines gathered on the way to a ReferenceKind, one set for each flow and desktop. start() builds
 * a fresh folder, database, window and printing chain; steps() then makes the recorder over them,
 * and the helpers act on whichever screen is in front. Each flow has to call start() first and
 * make its recorder after it, because start() replaces the window and the connection that the
 * recorder works with. Dialogs are handled by callbacks set before the click that opens them.
 */
#include "ActionSteps.h"
#include "AllScreens.h"
#include "CheckBoxPlace.h"
#include "DatabaseGenerator.h"
#include "DefaultLocale.h"
#include "PdfQueue.h"
#include "RecordGridModel.h"
#include "ReferenceRun.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "StartUp.h"
#include "StationeryCatalogue.h"
#include "StationeryMailMerge.h"
#include "TestEnvironment.h"
#include "frmMDI.h"
#include "frmPageSetup.h"
#include "frmPreview.h"
#include "frmPrintPreview.h"
#include "frmStationery.h"
#include "frmStationeryDesign.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The desktops the flows run under: their dates, numbers and sorting differ.
const char* const kFlowDesktops[] = {"C", "en_US", "de_DE", "fr_CA"};

// What users do through the program's window, step by step, over a generated database started
// once on the desktop in use: the rows each step leaves, what the screen then paints, each box's
// words and each printed page (ActionSteps). Every flow of every desktop starts on its own copy.
class ReferenceActions : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        registerAllScreens();
    }
    // The window goes before the connection, and printing is set back while keeping_, which the
    // installed pointer refers to, is still alive. The base class comes last, undoing its own
    // SetUp() after everything built on it is gone.
    void TearDown() override
    {
        mdi_.reset();
        data_.reset();
        setPrinting(nullptr);
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }

    // A flow's own data folder and settings, the database generated there and started on this
    // desktop, and the program's window on it at 1024 x 768.
    void start(const QString& flow)
    {
        // One test calls start() many times, so the window and connection of the flow before are
        // dropped here, before the settings file and data folder move on under them.
        mdi_.reset();
        data_.reset();
        folder_ = QDir(dataFolder()).filePath(flow);
        ASSERT_TRUE(QDir().mkpath(folder_));
        // The settings file has to be chosen before the first setValue(), or the tip setting would
        // be written to the file in use until then.
        Settings::useFile(folder_ + QStringLiteral("/settings.ini"));
        context().setAppDataPath(folder_);
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        generateDatabase(folder_, 300, 98);
        StartUp firstStart(context());
        firstStart.splashWaitMs = 0;
        ASSERT_TRUE(firstStart.run(nullptr)) << promptStandIn.lastText().toStdString();
        promptStandIn.clear();
        data_ = std::make_unique<CDBConnection>(folder_);
        mdi_ = std::make_unique<frmMDI>();
        mdi_->Load();
        showActiveAtSize(mdi_.get(), QSize(1024, 768));
        // Printing is taken, not queued: the document given is kept to be read.
        given_ = QDir(folder_).filePath(QStringLiteral("given.pdf"));
        // From the second flow on, the printing in use is the last flow's keeping_. It is taken
        // out first, as the new taking_ would otherwise be built on an object that the emplace of
        // keeping_ destroys.
        setPrinting(nullptr);
        taking_.emplace(printing());
        keeping_.emplace(*taking_, given_);
        setPrinting(&*keeping_);
    }

    // The steps of a flow over the database of start(), with the screen in front painted.
    ActionSteps steps()
    {
        ActionSteps steps(*data_, promptStandIn);
        // The active screen is looked up when the paint is wanted, not now, so a step that moves
        // to another screen is recorded with the new one. The callback holds this fixture, so the
        // recorder must not be used past the next start().
        steps.paintsOf([this] { return static_cast<QWidget*>(mdi_->activeScreen()); });
        // The flow's folder differs from run to run, so its path is replaced by a fixed text that
        // can be compared.
        steps.replace(QDir::toNativeSeparators(folder_), QStringLiteral("<data folder>"));
        return steps;
    }

    // The real party whose invitation goes to the fewest households (three at least), with
    // its invitation and its place cards.
    struct Party {
        // An id of 0 means that no party fitted, and the flows assert on it before they use the
        // other fields.
        qlonglong id = 0;
        qlonglong invitation = 0, placeCards = 0;
        QString invitationName, placeCardsName;
    };
    Party smallParty()
    {
        // A party qualifies with an invitation printed one to a page, a second item printed
        // several to a page, and at least three groups that have an invited guest. The sort counts
        // the groups of PartyDetails without looking at Invitees, so a party with three invited
        // groups out of five ranks as five. The ids at the end of ORDER BY settle ties and make
        // the choice the same on each run over the same rows.
        const auto row = data_->selectOne(
            QStringLiteral(
                "SELECT p.PartyID, i.StationeryID, i.DocumentName, c.StationeryID, c.DocumentName FROM Parties p "
                "JOIN StationerySetup i ON i.PartyID = p.PartyID AND i.MultiplePerPage = 0 AND i.DocumentName LIKE '%Invitation' "
                "JOIN StationerySetup c ON c.PartyID = p.PartyID AND c.MultiplePerPage <> 0 "
                "WHERE p.EventTypeID NOT IN (?, ?, ?) AND (SELECT count(DISTINCT d.PartyGroupID) FROM PartyDetails d "
                "JOIN GuestNames g ON g.GroupID = d.GroupID JOIN Invitees v ON v.GuestID = g.GuestID AND v.PartyID = d.PartyID "
                "WHERE d.PartyID = p.PartyID) >= 3 "
                "ORDER BY (SELECT count(DISTINCT d.PartyGroupID) FROM PartyDetails d WHERE d.PartyID = p.PartyID), p.PartyID, "
                "i.StationeryID, c.StationeryID LIMIT 1"),
            {qlonglong(context().FamilyAndFriendsEventTypeID()), qlonglong(context().HolidayCardEventTypeID()),
             qlonglong(context().GreetingCardEventTypeID())});
        if (!row) return {};
        // The query gives each id with its name beside it, while Party holds the ids first and
        // then the names, which is why the columns are taken in the order 0, 1, 3, 2, 4.
        return {row->value(0).toLongLong(), row->value(1).toLongLong(), row->value(3).toLongLong(), row->value(2).toString(),
                row->value(4).toString()};
    }

    // Null when another kind of screen is in front. openStationery() checks for that; the other
    // helpers use the result directly, so they need the Stationery screen to be open already.
    frmStationery* stationery() const { return qobject_cast<frmStationery*>(mdi_->activeScreen()); }

    // The side bar's Stationery, "Parties", the party (the one last chosen on a party screen)
    // and the item clicked in the list.
    void openStationery(const Party& party, const QString& item)
    {
        // The party is put in the context before the side bar is clicked, as the click carries no
        // party of its own.
        AppContext::current().setEventID(long(party.id));
        mdi_->ClickSlider(QStringLiteral("btnStationery"));
        frmStationery* screen = stationery();
        ASSERT_NE(screen, nullptr);
        // The position in categoryTexts() is used as the combo box index, so the box has to list
        // the categories in that same order. A text that is not found would give -1, which clears
        // the choice.
        screen->cboEventTypes()->setCurrentIndex(int(StationeryCatalogue::categoryTexts().indexOf(QStringLiteral("Parties"))));
        const auto listed = screen->lstStationery()->findItems(item, Qt::MatchExactly);
        ASSERT_FALSE(listed.isEmpty()) << item.toStdString();
        QListWidget* list = screen->lstStationery();
        // visualItemRect() is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(listed.first()).center());
    }

    void openMailMerge()
    {
        QTabBar* tabs = stationery()->tabPreview()->tabBar();
        // Index 1 is the second tab. It is clicked rather than set in code, so the switch takes
        // the same path as a user's.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::qWait(50);   // the grid laid out as shown
    }

    // The row's Print box clicked on the Mail Merge tab.
    void tick(int row)
    {
        // The column is found by its name, so a change in column order does not move the click.
        // The row is scrolled into view and given a moment to settle, because the box's place is
        // worked out from where the cell is painted; that place is in the viewport's coordinates
        // and clickAt() is given a global one.
        StationeryMailMerge& tab = *stationery()->mailMerge();
        QTableView& grid = *tab.vsfNames();
        const QModelIndex box = grid.model()->index(row, tab.names()->columnIndex(QStringLiteral("Print")));
        grid.scrollTo(box);
        QTest::qWait(20);
        clickAt(grid.viewport()->mapToGlobal(checkBoxCentre(grid, box)));
    }

    // The row's Name cell clicked and typed over, ended with Enter.
    void retypeName(int row, const QString& text)
    {
        StationeryMailMerge& tab = *stationery()->mailMerge();
        QTableView& grid = *tab.vsfNames();
        // The column that the steps call Name is "Label" in the model and in the StationeryText
        // table.
        const QModelIndex cell = grid.model()->index(row, tab.names()->columnIndex(QStringLiteral("Label")));
        grid.scrollTo(cell);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        typeToFocus(text);
        keyToFocus(Qt::Key_Return);
    }

    // The tool bar's Print: the preview's paints, then its Print through the print dialog, and
    // the pages the printer was given.
    void print(ActionSteps& steps)
    {
        // Each job is written to the same path, so the file of an earlier print is removed first.
        // Otherwise a second print that gave no job would list the first one's pages instead of
        // "no job".
        QFile::remove(given_);
        QStringList shown;
        // One answer for the print dialog is queued for each call, before the preview can ask for
        // it.
        promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, false});
        // The handler is set before the tool bar click that opens the preview. It writes to the
        // local list through a reference, so it has to have run by the time HandleToolClick()
        // returns, which is also when the list is noted.
        whenModal([&shown](QWidget* modal) {
            QTest::qWait(50);   // laid out and painted as shown
            shown = ActionSteps::paintedLines(modal);
            // The preview is one of two classes, and the cast that does not fit gives null and is
            // passed over. Painted lines are taken before printing, and the dialog is closed at
            // the end so that the click that opened it can return.
            if (auto* sheets = qobject_cast<frmPreview*>(modal)) sheets->arvPreview->printWithPrompt();
            if (auto* letters = qobject_cast<frmPrintPreview*>(modal)) letters->printDocument();
            modal->close();
        });
        mdi_->HandleToolClick(QStringLiteral("btnPrint"));
        steps.note(QStringLiteral("preview paints"), shown);
        steps.note(QStringLiteral("printed"), QFile::exists(given_) ? ActionSteps::pdfLines(given_) : QStringList{QStringLiteral("no job")});
    }

    void watchItem(ActionSteps& steps, qlonglong item)
    {
        // Follows the item's merge rows, whose Print, Freeze and Label columns are where ticking a
        // row or typing a name would show in the database.
        steps.watch(QStringLiteral("StationeryText"), QStringLiteral("StationeryID = ?"), {item},
                    {QStringLiteral("StationeryTextID"), QStringLiteral("PartyGroupID"), QStringLiteral("GuestID"),
                     QStringLiteral("Print"), QStringLiteral("Freeze"), QStringLiteral("Lookup"), QStringLiteral("Label")});
    }

    // Select Template, the template `templateId` clicked in the designer's list and sized
    // 5 x 7 in through Page Setup, typed as the dialog shows a length; then saved and closed.
    void sizeTemplate(ActionSteps& steps, qlonglong templateId)
    {
        // Two dialogs are nested here. The outer handler receives the designer, and sets the
        // handler for Page Setup just before triggering the button that opens it; set any earlier,
        // the inner handler could be given the designer instead.
        whenModal([&steps, templateId](QWidget* modal) {
            auto* designer = qobject_cast<frmStationeryDesign*>(modal);
            ASSERT_NE(designer, nullptr) << modal->metaObject()->className();
            QTableWidget* grid = designer->templateGrid();
            // The template's id is kept as user data on the cell in column 1, so the row is found
            // by id whatever the grid's order.
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->item(row, 1)->data(Qt::UserRole).toLongLong() == templateId) {
                    grid->scrollToItem(grid->item(row, 1));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
                }
            // The designer acts on its current row, so this confirms that the click really chose
            // the wanted template before its paper is changed.
            ASSERT_EQ(grid->item(grid->currentRow(), 1)->data(Qt::UserRole).toLongLong(), templateId);
            whenModal([&steps](QWidget* dialog) {
                auto* page = qobject_cast<frmPageSetup*>(dialog);
                ASSERT_NE(page, nullptr) << dialog->metaObject()->className();
                activateWindowOf(page);
                // The dialog may show either unit, so the same size is typed in the one that is
                // ticked: 5 x 7 in is 127.0 x 177.8 mm, at 25.4 mm to the inch.
                const bool inches = page->optInches->isChecked();
                // Custom, the paper list's last entry, lets the size be typed.
                QTest::mouseClick(page->cboEnvelopeSizes, Qt::LeftButton);
                keyToFocus(Qt::Key_End);
                keyToFocus(Qt::Key_Return);
                ASSERT_EQ(page->cboEnvelopeSizes->currentText(), QStringLiteral("Custom"));
                for (const auto& [field, length] : {std::pair{page->sngWidth, inches ? 5.0 : 127.0},
                                                    std::pair{page->sngHeight, inches ? 7.0 : 177.8}}) {
                    QTest::mouseClick(field, Qt::LeftButton);
                    // Everything in the field is selected so that the typing replaces it, and Tab
                    // leaves the field so that its value is taken. The length is written with the
                    // desktop's decimal sign: 177.8 is typed as 177,8 under de_DE.
                    keyToFocus(Qt::Key_A, Qt::ControlModifier);
                    typeToFocus(QLocale().toString(length));
                    keyToFocus(Qt::Key_Tab);
                }
                // The fields are read back after both have been left and before OK closes the
                // dialog, so the note holds what the dialog made of the typing.
                steps.note(QStringLiteral("Page Setup shows ") + page->sngWidth->text() + QStringLiteral(" x ") +
                           page->sngHeight->text() + (inches ? QStringLiteral(" in") : QStringLiteral(" mm")));
                QTest::mouseClick(page->cmdOK, Qt::LeftButton);
            });
            // The order matters: trigger() on Page Setup comes back once that dialog is done, Save
            // then stores the new paper, and closing lets the click on Select Template return.
            designer->tool(QStringLiteral("mnuFile"), QStringLiteral("btnPageSetup"))->trigger();
            designer->tool(QStringLiteral("barStandard"), QStringLiteral("btnSave"))->trigger();
            designer->close();
        });
        QTest::mouseClick(stationery()->selectTemplateButton(), Qt::LeftButton);
    }

    // The side bar's Parties, Add: the event type chosen, the name typed, OK.
    void addParty(qlonglong eventType, const QString& name)
    {
        mdi_->ClickSlider(QStringLiteral("btnEvents"));
        // The callback has its own copies of the type and the name, and is set before Add opens
        // the dialog. The event type is chosen by the id kept as the entry's data, so its
        // translated text or its place in the list does not matter.
        whenModal([eventType, name](QWidget* modal) {
            auto* types = modal->findChild<QComboBox*>(QStringLiteral("cboEventType"));
            auto* partyName = modal->findChild<QLineEdit*>(QStringLiteral("txtPartyName"));
            auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            ASSERT_TRUE(types && partyName && ok) << modal->metaObject()->className();
            activateWindowOf(modal);
            types->setCurrentIndex(types->findData(eventType));
            QTest::mouseClick(partyName, Qt::LeftButton);
            typeToFocus(name);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        mdi_->HandleToolClick(QStringLiteral("btnAdd"));
    }

    // Declared before data_, the window would outlive the connection if both were left to the
    // destructor, which is why start() and TearDown() reset the window first.
    std::unique_ptr<frmMDI> mdi_;
    std::unique_ptr<CDBConnection> data_;
    QString folder_, given_;
    std::optional<TakingPrinting> taking_;
    // Built on *taking_ and declared after it, so it is destroyed first. The printing in use
    // points at it from start() until TearDown() or the next start().
    std::optional<KeepingPrinting> keeping_;
};

// Three flows run under each of the four desktops and a fourth under two of them, so a full run
// checks 4 x 3 + 2 = 14 flows.
TEST_F(ReferenceActions, StationeryFlowsUnderFourDesktops)
{
    ReferenceKind actions(QStringLiteral("actions"));
    for (const char* desktop : kFlowDesktops) {
        // Set before start(), so that the first start, the window and the text typed later all
        // work under the desktop's locale. It lasts for one turn of the loop.
        const DefaultLocale locale{QLocale(QLatin1String(desktop))};
        // Added to the flow's name, as in "-de_DE". That name is both the data folder and the key
        // of the reference lines, so it has to differ between desktops.
        const QString on = QLatin1Char('-') + QLatin1String(desktop);

        // A merge name typed over on the Mail Merge tab, Freeze left unticked, then printed
        // twice: one letter to a page, then place cards several to a sheet.
        for (const bool cards : {false, true}) {
            const QString flow = (cards ? QStringLiteral("place-cards-name-edited-then-printed") : QStringLiteral("letter-name-edited-then-printed")) + on;
            // An ASSERT that fails inside start() returns from start() alone. This wrapper ends
            // the test as well, before the flow can use a window that was not made.
            ASSERT_NO_FATAL_FAILURE(start(flow));
            const Party party = smallParty();
            ASSERT_NE(party.id, 0);
            const qlonglong item = cards ? party.placeCards : party.invitation;
            ActionSteps steps = this->steps();
            watchItem(steps, item);
            steps.step(QStringLiteral("Stationery: the party's ") + (cards ? party.placeCardsName : party.invitationName),
                       [&] { openStationery(party, cards ? party.placeCardsName : party.invitationName); });
            steps.step(QStringLiteral("Mail Merge tab"), [&] { openMailMerge(); });
            steps.step(QStringLiteral("Print ticked on the first row"), [&] { tick(0); });
            steps.step(QStringLiteral("\"Familie Allen\" typed into its Name"), [&] { retypeName(0, QStringLiteral("Familie Allen")); });
            steps.step(QStringLiteral("Print"), [&] { print(steps); });
            // Nothing is changed between the two prints, so a difference between their pages or
            // rows comes from the first print itself.
            steps.step(QStringLiteral("Print again"), [&] { print(steps); });
            actions.check(flow, steps.lines());
        }

        // A household renamed on the Family and Friends screen after its invitation's names were
        // loaded and ticked, then the invitation printed without its Mail Merge tab opened, then
        // the tab opened.
        {
            const QString flow = QStringLiteral("guest-renamed-then-printed-without-the-tab") + on;
            ASSERT_NO_FATAL_FAILURE(start(flow));
            const Party party = smallParty();
            ASSERT_NE(party.id, 0);
            ActionSteps steps = this->steps();
            watchItem(steps, party.invitation);
            // Filled inside the step below, from the first row of the merge list, and needed by
            // the watches and the step after it. It stays empty if that action stops early, which
            // the assertion then catches.
            std::optional<qlonglong> household;
            steps.step(QStringLiteral("Stationery: the party's ") + party.invitationName, [&] { openStationery(party, party.invitationName); });
            steps.step(QStringLiteral("Mail Merge tab, Select All"), [&] {
                openMailMerge();
                QTest::mouseClick(stationery()->mailMerge()->selectAllButton(), Qt::LeftButton);
                // The merge list knows the row by PartyGroupID, which belongs to one party.
                // PartyDetails leads from there to the GroupID, under which the household's guests
                // are stored.
                household = data_->scalar(QStringLiteral("SELECT GroupID FROM PartyDetails WHERE PartyGroupID = ?"),
                                          {stationery()->mailMerge()->names()->value(0, QStringLiteral("PartyGroupID"))})
                                .toLongLong();
            });
            ASSERT_TRUE(household.has_value());
            // These watches are added partway through the flow because the household is not known
            // earlier; the rename in the next step is the first change they can show.
            steps.watch(QStringLiteral("GuestNames"), QStringLiteral("GroupID = ?"), {*household},
                        {QStringLiteral("GuestID"), QStringLiteral("Type"), QStringLiteral("GTitle"), QStringLiteral("GFName"),
                         QStringLiteral("GLName"), QStringLiteral("GSuffix"), QStringLiteral("GCName")});
            steps.watch(QStringLiteral("GroupIDs"), QStringLiteral("GroupID = ?"), {*household},
                        {QStringLiteral("GroupID"), QStringLiteral("Label"), QStringLiteral("LookUp")});
            steps.step(QStringLiteral("Family and Friends: the first listed household's Last Name typed over"), [&] {
                mdi_->ClickSlider(QStringLiteral("btnFamilyandFriends"));
                QWidget* guests = mdi_->activeScreen();
                auto* list = guests ? guests->findChild<QListWidget*>(QStringLiteral("lstPGuests")) : nullptr;
                auto* lastName = guests ? guests->findChild<QLineEdit*>(QStringLiteral("txtGName1")) : nullptr;
                ASSERT_TRUE(list && lastName);
                // The household is looked for by id, as its place in this list need not be its
                // place in the merge list. The assertion after the loop confirms that it is the
                // current one before its name is typed over.
                for (int row = 0; row < list->count(); ++row)
                    if (list->item(row)->data(Qt::UserRole).toLongLong() == *household) {
                        list->scrollToItem(list->item(row));
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
                    }
                ASSERT_EQ(list->currentItem()->data(Qt::UserRole).toLongLong(), *household);
                QTest::mouseClick(lastName, Qt::LeftButton);
                keyToFocus(Qt::Key_A, Qt::ControlModifier);
                typeToFocus(QStringLiteral("Côté"));
                // Tab leaves the field, as a user would, so that the typed name is taken before
                // the flow moves to another screen.
                keyToFocus(Qt::Key_Tab);
            });
            steps.step(QStringLiteral("Stationery: the party's ") + party.invitationName + QStringLiteral(" again"),
                       [&] { openStationery(party, party.invitationName); });
            // Printing has to come before the tab is opened. Opened first, the tab could bring the
            // names up to date itself, and the pages would no longer show what a print does on its
            // own.
            steps.step(QStringLiteral("Print, the Mail Merge tab not opened"), [&] { print(steps); });
            steps.step(QStringLiteral("Mail Merge tab"), [&] { openMailMerge(); });
            actions.check(flow, steps.lines());
        }

        // A kind's template sized in the designer, then a party of the kind's event type added:
        // the new party's items are on the paper of the templates they are made from.
        if (on == QLatin1String("-C") || on == QLatin1String("-de_DE")) {
            const QString flow = QStringLiteral("template-sized-then-party-added") + on;
            ASSERT_NO_FATAL_FAILURE(start(flow));
            const Party party = smallParty();
            ASSERT_NE(party.id, 0);
            // Gives the invitation's stationery type, that type's event type and its default
            // template with the lowest id. The event type is used to add the party, so that the
            // new party is of the kind whose template was resized.
            const auto kind = data_->selectOne(
                QStringLiteral("SELECT s.StationeryTypeID, k.EventTypeID, t.TemplateID FROM StationerySetup s "
                               "JOIN StationeryTypes k ON k.StationeryTypeID = s.StationeryTypeID "
                               "JOIN StationeryTemplates t ON t.StationeryTypeID = s.StationeryTypeID AND t.\"Default\" <> 0 "
                               "WHERE s.StationeryID = ? ORDER BY t.TemplateID LIMIT 1"),
                {party.invitation});
            ASSERT_TRUE(kind.has_value());
            // Read before the party is added. The watch on PartyID > this value then shows the new
            // party's items alone, without its id being known beforehand: with 40 as the highest
            // id, a party stored as 41 is picked up.
            const QVariant lastParty = data_->scalar(QStringLiteral("SELECT max(PartyID) FROM Parties"));
            // The same paper columns are watched on the templates and on the new party's items, so
            // the two sets of lines can be compared column by column.
            const QStringList paper{QStringLiteral("PaperSize"), QStringLiteral("Width"), QStringLiteral("Height"),
                                    QStringLiteral("UnitsOfMeasure"), QStringLiteral("Orientation"), QStringLiteral("TopMargin"),
                                    QStringLiteral("BottomMargin"), QStringLiteral("LeftMargin"), QStringLiteral("RightMargin")};
            ActionSteps steps = this->steps();
            steps.watch(QStringLiteral("StationeryTemplates"), QStringLiteral("StationeryTypeID = ?"), {kind->value(0)},
                        QStringList{QStringLiteral("TemplateID"), QStringLiteral("Style"), QStringLiteral("Default")} + paper);
            steps.watch(QStringLiteral("StationerySetup"), QStringLiteral("PartyID > ?"), {lastParty},
                        QStringList{QStringLiteral("StationeryID"), QStringLiteral("StationeryTypeID"), QStringLiteral("TemplateID")} + paper);
            steps.step(QStringLiteral("Stationery: the party's ") + party.invitationName, [&] { openStationery(party, party.invitationName); });
            steps.step(QStringLiteral("Select Template: the kind's first template sized 5 x 7 in in Page Setup, saved, the designer closed"),
                       [&] { sizeTemplate(steps, kind->value(2).toLongLong()); });
            steps.step(QStringLiteral("Parties: Add, the template's event type, \"Sommerfest am See\" typed, OK"),
                       [&] { addParty(kind->value(1).toLongLong(), QStringLiteral("Sommerfest am See")); });
            actions.check(flow, steps.lines());
        }
    }
    // Reached once every flow has been checked; a failed ASSERT in the test's own body leaves
    // before it.
    actions.finish();
}

} // namespace
