/*
 * Holds the shell's fixed tables: side bar, command bar, screens, titles, command routes and
 * status labels. Names tie them together: a slider tool's name finds its ScreenEntry, the form
 * named there finds its title and Route, and a command tool's name finds the Screen member to
 * call. Nothing checks these strings at compile time, so a renamed tool or form must be changed in
 * each table that uses it. The lists and hashes are function-local statics, built on first use and
 * never changed, so references and pointers to them stay good while the program runs.
 */
#include "ShellTables.h"
#include "Screen.h"

namespace tavrin::shell {

namespace {
// Turns a UTF-8 literal into a QString and keeps the tables short enough to read.
QString s(const char* text) { return QString::fromUtf8(text); }
} // namespace

// Each group is a band name, its caption and its tools in display order. Each tool listed here has
// a row in screenTable, so a new tool needs one there as well. The captions are separate texts
// from the screen titles: btnWeddingPros reads Event Professionals here, while its screen is
// headed Party Vendors.
const QList<SliderGroup>& sliderGroups()
{
    static const QList<SliderGroup> groups = {
        {s("tbrContacts"), s("Contacts"),
         {{s("btnFamilyandFriends"), s("Family and Friends")}, {s("btnBusinesses"), s("Businesses")}}},
        {s("tbrParties"), s("Parties"),
         {{s("btnEvents"), s("Parties")},
          {s("btnInvite"), s("Invite People to Parties")},
          {s("btnRSVPs"), s("RSVPs")},
          {s("btnTableAssignments"), s("Table Assignments")},
          {s("btnFinances"), s("Party Finances")},
          {s("btnWeddingPros"), s("Event Professionals")},
          {s("btnGiftsReceived"), s("Gifts Received")},
          {s("btnGiftsGiven"), s("Thank You Gifts")}}},
        {s("tbrTime"), s("Tasks"),
         {{s("btnCalendar"), s("Monthly Calendar")}, {s("btnCheckLists"), s("Checklists")}}},
        {s("tbrGreetingCards"), s("Holiday Cards"),
         {{s("btnCardManagement"), s("Holiday Card Management")}, {s("btnOccasions"), s("Holiday Card Occasions")}}},
        {s("tbrPrinting"), s("Printing"),
         {{s("btnReports"), s("Reports")},
          {s("btnEnvelopes"), s("Envelopes")},
          {s("btnLabels"), s("Labels")},
          {s("btnStationery"), s("Stationery")}}},
        {s("tbrUtilities"), s("Utilities"),
         {{s("btnBackupAndRestore"), s("Backup and Restore")}, {s("btnOptions"), s("Options")}, {s("btnImport"), s("Import Data")}}},
    };
    return groups;
}

// The number in each row is the tool's mask bit and the last value asks for a separator before it.
// Tools with the same bit, such as Add and Delete with 2, come and go together. The bits repeat
// those in toolbarMaskRows and must agree with them. Where the tooltip is left out, the text
// depends on the screen and comes from the tooltips in screenTable.
const QList<CommandTool>& commandTools()
{
    static const QList<CommandTool> tools = {
        {s("btnBressel"), s("Bressel"), s("Visit Bressel's web site"), 0, false},
        {s("btnHome"), s("Home"), s("Get back to Tavrin"), 0, false},
        {s("btnAdd"), s("Add"), QString(), 2, true},
        {s("btnDelete"), s("Delete"), QString(), 2, false},
        {s("btnEMail"), s("E-Mail"), QString(), 4, true},
        {s("btnInternet"), s("Visit Web Site"), QString(), 256, false},
        {s("btnDetail"), s("Quote Details"), QString(), 8, true},
        {s("btnInviteAll"), s("Select All"), QString(), 16, true},
        {s("btnUnInviteAll"), s("De-Select All"), QString(), 16, false},
        {s("btnMenu"), s("Menu"), s("Menu Selections"), 32, true},
        {s("btnTimeLine"), s("Time Line"), s("Party Time Line"), 32, true},
        {s("btnPrint"), s("Print"), QString(), 128, true},
        {s("btnHelp"), s("Help"), s("Help"), 0, true},
        {s("btnExit"), s("Exit"), s("Exit Tavrin"), 0, false},
    };
    return tools;
}

// Splits a screen's mask into tools. For frmBusinesses, 262 is 256 + 4 + 2, which gives web site,
// e-mail, add and delete. A bit without a row names no tool: the 98 of frmEvents is 64 + 32 + 2,
// and 64 is not listed.
const QList<QPair<long, QStringList>>& toolbarMaskRows()
{
    static const QList<QPair<long, QStringList>> rows = {
        {2, {s("btnAdd"), s("btnDelete")}},
        {4, {s("btnEMail")}},
        {8, {s("btnDetail")}},
        {16, {s("btnInviteAll"), s("btnUnInviteAll")}},
        {32, {s("btnMenu"), s("btnTimeLine")}},
        {128, {s("btnPrint")}},
        {256, {s("btnInternet")}},
    };
    return rows;
}

// One row for each slider tool, in side bar order. The tools a row's mask names are the same ones
// that the form's route in buildRoutes handles, so a bit added here needs a command there, or the
// button would show with nothing to run. frmOverview has no row because no slider tool opens it.
const QList<ScreenEntry>& screenTable()
{
    const QStringList dateTime = {s("DateFormat"), s("TimeFormat")};
    // Values after the form are, in order, the formats handed over, maximized, the mask, the
    // tooltips and enableAdd. The two flags are plain booleans on either side of the mask and are
    // easy to swap by mistake.
    static const QList<ScreenEntry> table = {
        {s("btnFamilyandFriends"), s("frmGuests"), {}, false, 6,
         {{s("btnAdd"), s("Add Family or Friends")}, {s("btnDelete"), s("Delete Family or Friends")},
          {s("btnEMail"), s("Send an E-Mail")}}, true},
        {s("btnBusinesses"), s("frmBusinesses"), {}, false, 262,
         {{s("btnAdd"), s("Add a Business")}, {s("btnDelete"), s("Delete a Business")}, {s("btnEMail"), s("Send an E-Mail")}},
         true},
        {s("btnEvents"), s("frmEvents"), dateTime, true, 98,
         {{s("btnAdd"), s("Add an Party")}, {s("btnDelete"), s("Delete an Party")}, {s("btnMenu"), s("Edit the Menu")},
          {s("btnTimeLine"), s("Edit the Time Line for the Party")}},
         true},
        {s("btnInvite"), s("frmInvite"), {}, false, 16,
         {{s("btnInviteAll"), s("Invite all")}, {s("btnUnInviteAll"), s("Uninvite All")}}, false},
        {s("btnRSVPs"), s("frmRSVPs"), dateTime, false, 32, {}, false},
        {s("btnTableAssignments"), s("frmTablesAssign"), {}, false, 2,
         {{s("btnAdd"), s("Add a Table")}, {s("btnDelete"), s("Delete a Table")}}, false},
        {s("btnFinances"), s("frmMasterBudget"), {}, false, 2,
         {{s("btnAdd"), s("Add a Category")}, {s("btnDelete"), s("Delete a Category")}}, true},
        {s("btnWeddingPros"), s("frmWedPros"), {}, false, 270,
         {{s("btnAdd"), s("Add a Party Professional")}, {s("btnDelete"), s("Delete a Party Professional")},
          {s("btnEMail"), s("E-Mail a Party Professional")}, {s("btnDetail"), s("Edit Quote Details")},
          {s("btnInternet"), s("Visit WEB site")}},
         false},
        {s("btnGiftsReceived"), s("frmGifts"), {}, false, 0, {}, false},
        {s("btnGiftsGiven"), s("frmGiftsGiven"), {}, false, 2,
         {{s("btnAdd"), s("Add a Thank You Gift")}, {s("btnDelete"), s("Delete a Thank You Gift")}}, false},
        {s("btnCalendar"), s("frmMonthlyCalendar"), {}, false, 128, {}, false},
        {s("btnCheckLists"), s("frmCheckLists"), {s("DateFormat"), s("TimeFormat"), s("GridTimeFormat")}, true, 130,
         {{s("btnAdd"), s("Add a Checklist or an Item to a Checklist")},
          {s("btnDelete"), s("Delete a Checklist or an Item from a Checklist")}},
         false},
        {s("btnCardManagement"), s("frmCardManager"), {}, false, 128, {}, false},
        {s("btnOccasions"), s("frmCards"), {}, false, 258, {}, false},
        {s("btnReports"), s("frmReports"), {}, false, 128, {{s("btnPrint"), s("Print Report")}}, false},
        {s("btnEnvelopes"), s("frmEnvelopes"), {}, false, 146,
         {{s("btnAdd"), s("Add Envelope Name")}, {s("btnDelete"), s("Delete Envelope Name")},
          {s("btnInviteAll"), s("Select all")}, {s("btnUnInviteAll"), s("De-Select All")},
          {s("btnPrint"), s("Print Envelopes")}},
         false},
        {s("btnLabels"), s("frmLabels"), {}, false, 146,
         {{s("btnAdd"), s("Add Label name")}, {s("btnDelete"), s("Delete Label Name")}, {s("btnInviteAll"), s("Select All")},
          {s("btnUnInviteAll"), s("De-Select All")}, {s("btnPrint"), s("Print Labels")}},
         false},
        {s("btnStationery"), s("frmStationery"), {}, false, 130,
         {{s("btnAdd"), s("Add Stationery")}, {s("btnDelete"), s("Delete Stationery")}, {s("btnPrint"), s("Print Stationery")}},
         false},
        {s("btnBackupAndRestore"), s("frmBackupAndRestore"), {}, false, 0, {}, false},
        {s("btnOptions"), s("frmOptions"), {}, false, 0, {}, false},
        {s("btnImport"), s("frmImport"), {}, false, 0, {}, false},
    };
    return table;
}

// Searches the rows in order with an exact, case-sensitive comparison. The result points into the
// static table, so the caller must not delete it, and it is null for a name without a row, such as
// the band tbrContacts or the command tool btnAdd.
const ScreenEntry* screenForSliderTool(const QString& toolName)
{
    for (const ScreenEntry& e : screenTable())
        if (e.sliderTool == toolName) return &e;
    return nullptr;
}

// Looks up the heading by form name and falls back to the form name itself, so a form that is not
// listed still gets a visible heading rather than an empty one.
QString screenTitle(const QString& form)
{
    static const QHash<QString, QString> titles = {
        {s("frmOverview"), s("Home")},
        {s("frmGuests"), s("Family and Friends")},
        {s("frmBusinesses"), s("Businesses")},
        {s("frmEvents"), s("Parties")},
        {s("frmInvite"), s("Invite Family and Friends to Parties")},
        {s("frmRSVPs"), s("RSVPs")},
        {s("frmTablesAssign"), s("Table Assignments")},
        {s("frmMasterBudget"), s("Party Finances")},
        {s("frmWedPros"), s("Party Vendors")},
        {s("frmGifts"), s("Gifts Received")},
        {s("frmGiftsGiven"), s("Thank You Gifts")},
        {s("frmMonthlyCalendar"), s("Monthly Calendar")},
        {s("frmCheckLists"), s("Checklists")},
        {s("frmCardManager"), s("Holiday Card Management")},
        {s("frmCards"), s("Holiday Card Occasions")},
        {s("frmReports"), s("Reports")},
        {s("frmEnvelopes"), s("Envelopes")},
        {s("frmLabels"), s("Labels")},
        {s("frmStationery"), s("Stationery")},
        {s("frmBackupAndRestore"), s("Backup and Restore")},
        {s("frmOptions"), s("Options")},
        {s("frmImport"), s("Import Data")},
    };
    return titles.value(form, form);
}

namespace {
// Wraps a pointer to a Screen member that takes no arguments as a Command. The pointer is stored
// by value and the screen is supplied only when the command runs, so one Command serves any Screen
// instance. A return value is dropped.
template <typename F>
Command call(F member)
{
    return [member](Screen& screen) { (screen.*member)(); };
}

// The same for members that take one flag, which is passed as false. It has to be written out
// because a call through a member pointer does not use default arguments.
template <typename F>
Command callWithoutHistory(F member)
{
    return [member](Screen& screen) { (screen.*member)(false); };
}

// Builds the table of what each tool does on each form. Commands shared by several forms are
// prepared once as name and command pairs. The same button can mean different things: btnAdd runs
// Add on most forms that have it but AddTable on frmTablesAssign, and btnInviteAll runs InviteAll
// on frmInvite but SelectAll on frmEnvelopes and frmLabels.
QHash<QString, Route> buildRoutes()
{
    const auto add = qMakePair(s("btnAdd"), call(&Screen::Add));
    const auto del = qMakePair(s("btnDelete"), call(&Screen::Delete));
    const auto email = qMakePair(s("btnEMail"), call(&Screen::email));
    const auto web = qMakePair(s("btnInternet"), call(&Screen::VisitWebSite));
    const auto menu = qMakePair(s("btnMenu"), call(&Screen::MenuSelections));
    const auto timeLine = qMakePair(s("btnTimeLine"), call(&Screen::TimeLine));
    const auto selectAll = qMakePair(s("btnInviteAll"), call(&Screen::SelectAll));
    const auto unselectAll = qMakePair(s("btnUnInviteAll"), call(&Screen::UnSelectAll));
    // Packs the pairs into a Route. A tool named twice in one list would keep its later command,
    // because insert replaces an existing key.
    auto route = [](std::initializer_list<QPair<QString, Command>> commands, long helpId) {
        Route r;
        for (const auto& c : commands) r.commands.insert(c.first, c.second);
        r.helpContextId = helpId;
        return r;
    };
    // The keys for frmOverview are the tools of printOverviewTools, not command bar buttons. Tools
    // that are always shown, such as btnHelp and btnExit, appear in no route, so looking them up
    // here finds nothing. The number closing each route is its help context, and the 0 of
    // frmGiftsGiven means it has none.
    return {
        {s("frmOverview"),
         route({{s("btnBirthdays"), callWithoutHistory(&Screen::PrintUpcomingBirthdays)},
                {s("btnAnniversaries"), callWithoutHistory(&Screen::PrintUpcomingAnniversaries)},
                {s("btnTasks"), callWithoutHistory(&Screen::PrintUpcomingTasks)},
                {s("btnUpcomingHol"), callWithoutHistory(&Screen::PrintUpcomingHolidays)}},
               1003)},
        {s("frmGuests"), route({add, del, email}, 1005)},
        {s("frmBusinesses"), route({add, del, email, web}, 1006)},
        {s("frmEvents"), route({add, del, menu, timeLine}, 1016)},
        {s("frmInvite"),
         route({{s("btnInviteAll"), call(&Screen::InviteAll)}, {s("btnUnInviteAll"), call(&Screen::UnInviteAll)}}, 1017)},
        {s("frmRSVPs"), route({menu, timeLine}, 1018)},
        {s("frmTablesAssign"),
         route({{s("btnAdd"), call(&Screen::AddTable)}, {s("btnDelete"), call(&Screen::DeleteTable)}}, 1019)},
        {s("frmMasterBudget"), route({add, del}, 1020)},
        {s("frmWedPros"), route({add, del, email, {s("btnDetail"), call(&Screen::Details)}, web}, 1021)},
        {s("frmGifts"), route({}, 1022)},
        {s("frmGiftsGiven"), route({add, del}, 0)},
        {s("frmCheckLists"), route({add, del, {s("btnPrint"), callWithoutHistory(&Screen::PrintTasks)}}, 1009)},
        {s("frmMonthlyCalendar"), route({{s("btnPrint"), call(&Screen::PrintCalendar)}}, 1025)},
        {s("frmStationery"), route({add, del, {s("btnPrint"), call(&Screen::PrintStationery)}}, 1031)},
        {s("frmReports"), route({{s("btnPrint"), call(&Screen::PreviewReport)}}, 1028)},
        {s("frmEnvelopes"),
         route({add, del, selectAll, unselectAll, {s("btnPrint"), call(&Screen::PrintEnvelope)}}, 1029)},
        {s("frmLabels"), route({add, del, selectAll, unselectAll, {s("btnPrint"), call(&Screen::PrintLabels)}}, 1030)},
        {s("frmBackupAndRestore"), route({}, 1032)},
        {s("frmOptions"), route({}, 1033)},
        {s("frmImport"), route({}, 1034)},
        {s("frmCards"), route({add, del, web}, 1062)},
        {s("frmCardManager"), route({{s("btnPrint"), call(&Screen::PrintData)}}, 1061)},
    };
}
} // namespace

// Null means the form is unknown. That differs from a form without commands: frmGifts gives a
// Route whose command table is empty but whose help context is 1022. Callers need to test the
// pointer first and then whether the tool is in commands.
const Route* routeFor(const QString& form)
{
    static const QHash<QString, Route> routes = buildRoutes();
    const auto it = routes.constFind(form);
    // The address of a hash value holds only while the hash is not modified, which is why the
    // table is const and filled in one go.
    return it == routes.cend() ? nullptr : &*it;
}

// These names must match the frmOverview keys in buildRoutes, or choosing an entry would find no
// command. In Qt menus and buttons the ampersand makes the next letter the keyboard mnemonic, here
// U.
const QList<SliderTool>& printOverviewTools()
{
    static const QList<SliderTool> tools = {
        {s("btnBirthdays"), s("&Upcoming Birthdays")},
        {s("btnAnniversaries"), s("Upcoming Anniversaries")},
        {s("btnTasks"), s("Upcoming Tasks")},
        {s("btnUpcomingHol"), s("Upcoming Holiday Cards")},
    };
    return tools;
}

// btnHelp is also the name of a command bar tool, so both share one icon design; btnAbout exists
// only in this list.
const QList<SliderTool>& helpTools()
{
    static const QList<SliderTool> tools = {{s("btnHelp"), s("Help")}, {s("btnAbout"), s("About Tavrin")}};
    return tools;
}

// Each row is name, caption and tooltip. lblDaysLeft has no fixed caption, while the three
// key-state labels carry theirs from the start.
const QList<StatusLabel>& statusLabels()
{
    static const QList<StatusLabel> labels = {
        {s("lblDaysLeft"), QString(), s("Number of days until your ceremony")},
        {s("lblCaps"), s("Caps"), s("Caps Lock status")},
        {s("lblNums"), s("Num"), s("Num Lock Status")},
        {s("lblInsert"), s("Insert"), s("Insert mode status")},
    };
    return labels;
}

QString makerWebSite() { return s("https://www.bressel.example/"); }

} // namespace tavrin::shell
