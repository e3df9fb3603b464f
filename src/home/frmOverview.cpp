/*
 * Builds the home screen: links with counts, a calendar and four lists of what is coming up. Each
 * list has a Load method that reads its reminder window, makes the SQL statement, keeps it in a
 * member, runs it in the list's model, fits the columns and puts the row count in the panel's
 * title. The kept statement is what printList gives to the report, so paper and screen rest on the
 * same query. The widgets and models are made in the constructor, but nothing is read until the
 * first showing. Clicks on links arrive through eventFilter, which looks up their actions in
 * links_.
 */
#include "frmOverview.h"

#include "AppContext.h"
#include "Clock.h"
#include "DbError.h"
#include "GridDelegates.h"
#include "GridLook.h"
#include "HomeCounts.h"
#include "OccurrenceScan.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "ReminderStatements.h"
#include "ReportDocuments.h"
#include "SaveOnLeave.h"
#include "TitleBar.h"
#include "frmHistory.h"
#include "frmMemo.h"
#include "frmOverviewOptions.h"
#include "frmPreview.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>

namespace tavrin {

namespace {

// The position is the index that FollowLink hands to the shell, and the first four also stand
// above the count of the same index, so reordering the captions changes where the links lead.
const char* const kLinkCaptions[6] = {"Contacts", "Parties", "Tasks", "Holiday Cards", "Printing", "Setup & Utilities"};

// The defaults make a visible, read-only text column, so a call names only what differs from that.
GridColumn column(const char* name, const char* header, ValueKind kind = ValueKind::Text, bool writable = false,
                  bool hidden = false)
{
    GridColumn c;
    c.name = QString::fromUtf8(name);
    c.header = QString::fromUtf8(header);
    c.kind = kind;
    c.writable = writable;
    c.hidden = hidden;
    return c;
}

// The memo editor of a text column, titled "Edit " + the column's heading.
GridColumn memoColumn(const char* name, const char* header, QWidget* owner)
{
    GridColumn c = column(name, header, ValueKind::Ellipsis, true);
    // An empty optional reports that the memo was left without a change to keep, which differs
    // from an empty text, a value like any other. The caption is copied into the lambda, but owner
    // is a bare pointer, so the widget has to outlive the column.
    c.ellipsis = [owner, caption = c.header](int, const QVariant& current) -> std::optional<QVariant> {
        QString text = current.toString();
        if (!frmMemo::EditMemo(text, caption, owner)) return std::nullopt;
        return text;
    };
    return c;
}

// Describes both occasion lists, which differ in their first four columns and share the rest. The
// hidden id has to stay: it is part of the update key, and ViewHistory reads it from the row. Only
// the columns from "Called" on can be written.
QList<GridColumn> occurrenceColumns(bool birthdays, QWidget* owner)
{
    return {birthdays ? column("GuestID", "GuestID", ValueKind::Int, false, true)
                      : column("GroupID", "GroupID", ValueKind::Int, false, true),
            birthdays ? column("Name", "Name") : column("CoupleName", "Couple's Name"),
            birthdays ? column("Birthday", "Birthday", ValueKind::Date)
                      : column("Anniversary", "Anniversary", ValueKind::Date),
            birthdays ? column("WillBe", "Will Be", ValueKind::Int) : column("AnniNum", "Anniversay #", ValueKind::Int),
            column("DaysUntil", "Days Until", ValueKind::Int),
            column("Called", "Called", ValueKind::Bool, true),
            column("GiftSent", "Card / Gift Sent", ValueKind::Bool, true),
            column("DateGiftSent", "Date Sent", ValueKind::Date, true),
            memoColumn("GiftDescription", "Card / Gift Description", owner)};
}

} // namespace

frmOverview::frmOverview(QWidget* parent) : Screen(QStringLiteral("frmOverview"), parent)
{
    buildLayout();
}

frmOverview::~frmOverview() = default;

// A QLabel has no clicked signal, so this object filters its events and finds the action in
// links_. The caller has to add the label there, or a click does nothing. The text is escaped
// because it stands inside markup: the "&" of "Setup & Utilities" becomes "&amp;".
QLabel* frmOverview::makeLink(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("<u>%1</u>").arg(text.toHtmlEscaped()), parent);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    SaveOnLeave::guardSwitch(l);
    return l;
}

// Makes one list panel and stores the new grid in the caller's pointer; the panel owns the grid as
// its Qt parent. The tasks panel also creates cboTaskFilter, so nothing may use that box before
// this has run for Tasks.
QGroupBox* frmOverview::makeListPanel(QTableView*& grid, ReminderType kind, bool history)
{
    auto* box = new QGroupBox(this);
    auto* rows = new QVBoxLayout(box);
    // The grid reaches nearly to the panel's frame: at 1024 px wide every column's pixels count.
    const int margin = box->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
    rows->setContentsMargins(3, margin, 3, margin);
    auto* linkRow = new QHBoxLayout;
    if (kind == ReminderType::Tasks) {
        cboTaskFilter = new QComboBox(box);
        cboTaskFilter->setObjectName(QStringLiteral("cboTaskFilter"));
        cboTaskFilter->installEventFilter(this);
        linkRow->addWidget(cboTaskFilter);
    }
    linkRow->addStretch();
    QLabel* options = makeLink(QStringLiteral("Options"), box);
    // The kind is captured by value, as the click comes long after this call has returned.
    links_.append({options, [this, kind] { EditOptions(kind); }});
    linkRow->addWidget(options);
    if (history) {
        QLabel* view = makeLink(QStringLiteral("View History"), box);
        links_.append({view, [this, kind] { ViewHistory(kind); }});
        linkRow->addWidget(view);
    }
    rows->addLayout(linkRow);
    grid = new QTableView(box);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->addWidget(grid, 1);
    return box;
}

void frmOverview::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(makeTitleBar(QStringLiteral("Home"), this));

    auto* upper = new QHBoxLayout;
    auto* linkGrid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lblLink[i] = makeLink(QString::fromUtf8(kLinkCaptions[i]), this);
        lblLink[i]->setObjectName(QStringLiteral("lblLink%1").arg(i));
        links_.append({lblLink[i], [this, i] { FollowLink(i); }});
        // Links 0 to 3 fill row 0, above their counts in row 1. Links 4 and 5 go to row 2, in
        // columns 0 and 1, and have no count.
        linkGrid->addWidget(lblLink[i], i < 4 ? 0 : 2, i < 4 ? i : i - 4);
    }
    for (int i = 0; i < 4; ++i) {
        lblCount[i] = new QLabel(this);
        lblCount[i]->setObjectName(QStringLiteral("lblCount%1").arg(i));
        lblCount[i]->setWordWrap(true);   // a narrow screen wraps a long caption rather than cutting it
        linkGrid->addWidget(lblCount[i], 1, i, Qt::AlignTop);
    }
    upper->addLayout(linkGrid, 1);
    mvwCalendar = new QCalendarWidget(this);
    upper->addWidget(mvwCalendar);
    outer->addLayout(upper);

    szrUpBDays = makeListPanel(grdBDays, ReminderType::Birthdays, true);
    szrUpAnniversaries = makeListPanel(grdAnniversaries, ReminderType::Anniversaries, true);
    szrUpTasks = makeListPanel(grdTasks, ReminderType::Tasks, false);
    szrUpGreetingCards = makeListPanel(grdCards, ReminderType::HolidayCards, true);
    // Each row of lists shares its own width: the anniversaries' couples take room from the
    // occasions beside them, not from the tasks.
    QWidget* const rows[2][2] = {{szrUpBDays, szrUpTasks}, {szrUpAnniversaries, szrUpGreetingCards}};
    for (size_t r = 0; r < 2; ++r) {
        listRows_[r] = new QHBoxLayout;
        for (QWidget* panel : rows[r]) listRows_[r]->addWidget(panel, 1);
        outer->addLayout(listRows_[r], 1);
    }

    birthdays_ = std::make_unique<RecordGridModel>(cnn_);
    // A row is found by guest and date together, so the query has to deliver both columns for a
    // tick or a date sent to be stored. The anniversaries below use group and date in the same
    // way.
    birthdays_->setUpdateTable(QStringLiteral("Birthdays"), {QStringLiteral("GuestID"), QStringLiteral("Birthday")});
    birthdays_->setColumns(occurrenceColumns(true, this));
    anniversaries_ = std::make_unique<RecordGridModel>(cnn_);
    anniversaries_->setUpdateTable(QStringLiteral("Anniversaries"),
                                   {QStringLiteral("GroupID"), QStringLiteral("Anniversary")});
    anniversaries_->setColumns(occurrenceColumns(false, this));
    for (RecordGridModel* m : {birthdays_.get(), anniversaries_.get()}) {
        m->setShadeReadOnly(true);
        m->setErrorPlace(QStringLiteral("frmOverview"));
        // A description is kept without the blanks around it, however it was entered.
        connect(m, &RecordGridModel::cellWritten, this, [m](int row, const QString& name) {
            if (name != QLatin1String("GiftDescription")) return;
            const QString text = m->value(row, name).toString();
            // If this write raises cellWritten again, the comparison stops the round: " Card "
            // becomes "Card", which equals its own trimmed form.
            if (text != text.trimmed()) m->setValue(row, name, text.trimmed());
        });
    }
    tasks_ = std::make_unique<RecordGridModel>(cnn_);
    tasks_->setUpdateTable(QStringLiteral("TaskList"), {QStringLiteral("TaskID")});
    tasks_->setErrorPlace(QStringLiteral("frmOverview"));
    tasks_->setColumns({column("TaskID", "TaskID", ValueKind::Int, false, true),
                        column("Done", "Done", ValueKind::Bool, true),
                        column("TaskSubject", "Subject", ValueKind::Text, true), memoColumn("Task", "Task", this),
                        column("DueDate", "Due Date", ValueKind::Date, true),
                        column("TimeDue", "Time", ValueKind::Time, true),
                        column("AssignedTo", "Assigned To", ValueKind::Text, true)});
    cards_ = std::make_unique<RecordGridModel>(cnn_);
    // This list is for reading only: it gets no update table, and none of its columns is writable.
    cards_->setShadeReadOnly(true);
    cards_->setColumns({column("PartyName", "Occasion"), column("Date", "Date", ValueKind::Date),
                        column("DaysUntil", "Days Until", ValueKind::Int),
                        column("TotalCards", "Total # Cards", ValueKind::Int),
                        column("NumCardsMailed", "# Sent", ValueKind::Int),
                        column("NumCardsToMail", "# To Send", ValueKind::Int)});

    // activated comes only from a choice by the user, so loadTaskFilter can set the index without
    // a second load. A choice is shown at once but stored later, when the box loses the focus or
    // commitPending finds it there.
    connect(cboTaskFilter, &QComboBox::activated, this,
            [this](int index) { LoadTasks(cboTaskFilter->itemData(index).toInt()); });
}

// Runs at every showing, unlike firstShown. The side bar is hidden here and comes back through
// FollowLink, while hideEvent takes back the print pop-up.
void frmOverview::showEvent(QShowEvent* event)
{
    if (shell()) {
        shell()->SetPrintOverviewPopup(true);
        shell()->SetSideBarVisible(false);
    }
    Screen::showEvent(event);
}

void frmOverview::firstShown()
{
    load();
}

void frmOverview::hideEvent(QHideEvent* event)
{
    if (shell()) shell()->SetPrintOverviewPopup(false);
    Screen::hideEvent(event);
}

// The occurrences have to be added before the birthdays and anniversaries are loaded, or rows
// added by this scan would be missing from the lists. The tasks have no call of their own here, as
// loadTaskFilter loads them once the filter is known.
void frmOverview::load()
{
    ComputeCounts();
    addOccurrences();
    LoadBirthdays();
    LoadAnniversaries();
    loadTaskFilter();
    LoadHolidayCards();
    // The calendar starts on Sunday or Monday only: a locale whose week begins on Saturday gets
    // Monday.
    mvwCalendar->setFirstDayOfWeek(QLocale().firstDayOfWeek() == Qt::Sunday ? Qt::Sunday : Qt::Monday);
    mvwCalendar->setSelectedDate(Clock::today());
}

void frmOverview::addOccurrences()
{
    OccurrenceScan scan(cnn_);
    // Each scan has its own try, so an error in the birthdays does not keep the anniversaries from
    // being added, and the lists still load afterwards.
    for (auto add : {&OccurrenceScan::addBirthdayOccurrences, &OccurrenceScan::addAnniversaryOccurrences}) {
        try {
            (scan.*add)(Clock::today());
        } catch (const DbError& e) {
            prompt().message(QString::number(e.code));
        }
    }
}

// The counts arrive as finished caption texts and are only handed out here, in the order of the
// links above them. EditOptions runs this again after options were changed.
void frmOverview::ComputeCounts()
{
    AppContext& ctx = AppContext::current();
    const HomeCounts c = HomeCounts::compute(
        cnn_, Clock::today(),
        {ctx.HolidayCardEventTypeID(), ctx.FamilyAndFriendsEventTypeID(), ctx.GreetingCardEventTypeID()});
    lblCount[0]->setText(c.contacts);
    lblCount[1]->setText(c.parties);
    lblCount[2]->setText(c.tasks);
    lblCount[3]->setText(c.holidayCards);
}

// The reminder window is read anew on each call, so changed options take effect by calling this
// again. The same holds for the other three Load methods.
void frmOverview::LoadBirthdays()
{
    birthdaysSql_ = ReminderStatements::birthdays(ReminderWindow::read(cnn_, ReminderType::Birthdays), Clock::today());
    birthdays_->setQuery(birthdaysSql_);
    birthdays_->attach(grdBDays);
    GridLook::fitToWidth(*grdBDays, GridLook::Least::Headings, GridLook::FreeText::Wraps);
    shareListRoom();
    szrUpBDays->setTitle(QStringLiteral("Upcoming Birthdays (%1)").arg(birthdays_->recordCount()));
}

void frmOverview::LoadAnniversaries()
{
    anniversariesSql_ =
        ReminderStatements::anniversaries(ReminderWindow::read(cnn_, ReminderType::Anniversaries), Clock::today());
    anniversaries_->setQuery(anniversariesSql_);
    anniversaries_->attach(grdAnniversaries);
    GridLook::fitToWidth(*grdAnniversaries, GridLook::Least::Headings, GridLook::FreeText::Wraps);
    shareListRoom();
    szrUpAnniversaries->setTitle(QStringLiteral("Upcoming Anniversaries (%1)").arg(anniversaries_->recordCount()));
}

void frmOverview::loadTaskFilter()
{
    const int stored = TasksFilter::read(cnn_);
    // Emptied first, so that a further call does not list the choices twice.
    cboTaskFilter->clear();
    cboTaskFilter->addItem(QStringLiteral("All Tasks"), int(TasksFilter::All));
    cboTaskFilter->addItem(QStringLiteral("Completed Tasks"), int(TasksFilter::Completed));
    cboTaskFilter->addItem(QStringLiteral("Tasks Not Completed"), int(TasksFilter::NotCompleted));
    // findData gives -1 for a stored code that is none of the three, and the box then falls back
    // to "All Tasks". The list is loaded by the code now shown in the box, not by the stored one,
    // so the two agree.
    const int index = cboTaskFilter->findData(stored);
    cboTaskFilter->setCurrentIndex(index < 0 ? 0 : index);
    LoadTasks(cboTaskFilter->currentData().toInt());
}

// Takes the code as an argument and does not read the stored one, since a fresh choice in the box
// is not stored yet when this runs.
void frmOverview::LoadTasks(int filterCode)
{
    tasksSql_ = ReminderStatements::tasks(ReminderWindow::read(cnn_, ReminderType::Tasks), Clock::today(), filterCode);
    tasks_->setQuery(tasksSql_);
    tasks_->attach(grdTasks);
    GridLook::fitToWidth(*grdTasks, GridLook::Least::Headings, GridLook::FreeText::Wraps);
    shareListRoom();
    szrUpTasks->setTitle(QStringLiteral("Upcoming Tasks (%1)").arg(tasks_->recordCount()));
}

void frmOverview::LoadHolidayCards()
{
    cardsSql_ = ReminderStatements::holidayCards(ReminderWindow::read(cnn_, ReminderType::HolidayCards),
                                                 Clock::today(), AppContext::current().HolidayCardEventTypeID());
    cards_->setQuery(cardsSql_);
    cards_->attach(grdCards);
    GridLook::fitToWidth(*grdCards, GridLook::Least::Headings, GridLook::FreeText::Wraps);
    shareListRoom();
    szrUpGreetingCards->setTitle(QStringLiteral("Upcoming Holiday Card Occasions (%1)").arg(cards_->recordCount()));
}

// The two lists of each row share its width by what their columns need, the widest texts of
// either giving up room first: each list keeps its ordinary texts whole where the row has the
// room, and a long task or occasion is cut in its own cell rather than squeezing the names and
// dates beside it. Where even the ordinary texts do not fit side by side, they run on over more
// lines of their rows before any is cut.
void frmOverview::shareListRoom()
{
    const QMargins margins = layout()->contentsMargins();
    const std::array<std::array<QGroupBox*, 2>, 2> panels{{{szrUpBDays, szrUpTasks}, {szrUpAnniversaries, szrUpGreetingCards}}};
    const std::array<std::array<QTableView*, 2>, 2> grids{{{grdBDays, grdTasks}, {grdAnniversaries, grdCards}}};
    for (size_t r = 0; r < 2; ++r) {
        // What each panel's frame, the grid's row selectors and scroll bar take beside its columns.
        const int left = std::max(0, panels[r][0]->width() - grids[r][0]->viewport()->width());
        const int right = std::max(0, panels[r][1]->width() - grids[r][1]->viewport()->width());
        // What is left for the columns of both lists. With a width of 1024, margins of 9, a
        // spacing of 6 and 30 beside each grid's columns, it is 1024 - 18 - 6 - 60 = 940.
        const int room = width() - margins.left() - margins.right() - listRows_[r]->spacing() - left - right;
        const QList<int> widths = GridLook::shareRoom({{grids[r][0]}, {grids[r][1]}}, std::max(room, 0));
        // The stretch factors are the wanted panel widths themselves, so the layout divides the
        // row in that ratio: columns of 500 and 440 with 30 beside each give 531 and 471. The + 1
        // keeps a factor above zero even where a list gets no width.
        listRows_[r]->setStretch(0, widths.value(0) + left + 1);
        listRows_[r]->setStretch(1, widths.value(1) + right + 1);
    }
}

void frmOverview::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    // Once the panels have their new widths, which tell what their frames take.
    QMetaObject::invokeMethod(this, &frmOverview::shareListRoom, Qt::QueuedConnection);
}

// Gives the statement that the list of this kind was last loaded with; it is empty until that list
// has been loaded.
QString frmOverview::statementOf(ReminderType kind) const
{
    switch (kind) {
    case ReminderType::Birthdays: return birthdaysSql_;
    case ReminderType::Anniversaries: return anniversariesSql_;
    case ReminderType::Tasks: return tasksSql_;
    case ReminderType::HolidayCards: break;
    }
    return cardsSql_;
}

// Without a current entry there is no code to store, so it returns. Database errors end here in a
// message, because this also runs from eventFilter, and Qt does not support exceptions that leave
// an event handler.
void frmOverview::StoreTaskFilter()
{
    if (cboTaskFilter->currentIndex() < 0) return;
    try {
        TasksFilter::store(cnn_, cboTaskFilter->currentData().toInt());
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in cboTaskFilter_Validate: ") + e.text,
                         MsgIcon::Critical);
    }
}

// Open editors are closed into their models first; the cards grid is left out, as nothing in it
// can be edited. The filter is normally stored when it loses the focus, which has not happened
// while it still has it, so that is made up for here. The result is that of commitFocused alone.
bool frmOverview::commitPending()
{
    for (QTableView* grid : {grdBDays, grdAnniversaries, grdTasks}) commitOpenEditor(grid);
    if (cboTaskFilter->hasFocus()) StoreTaskFilter();
    return SaveOnLeave::commitFocused(this);
}

// When Update returns false nothing is read again. Otherwise only the list concerned is reloaded,
// the tasks with the filter now in the box, and then the counts.
void frmOverview::EditOptions(ReminderType kind)
{
    if (!frmOverviewOptions::Update(kind, this)) return;
    switch (kind) {
    case ReminderType::Birthdays: LoadBirthdays(); break;
    case ReminderType::Anniversaries: LoadAnniversaries(); break;
    case ReminderType::Tasks: LoadTasks(cboTaskFilter->currentData().toInt()); break;
    case ReminderType::HolidayCards: LoadHolidayCards(); break;
    }
    ComputeCounts();
}

void frmOverview::ViewHistory(ReminderType kind)
{
    // Whatever is neither birthdays nor anniversaries is taken as the cards list. Tasks do not
    // come here from a link, as their panel is made without "View History".
    QTableView* grid = kind == ReminderType::Birthdays       ? grdBDays
                       : kind == ReminderType::Anniversaries ? grdAnniversaries
                                                             : grdCards;
    auto* model = static_cast<RecordGridModel*>(grid->model());
    if (!model || model->recordCount() == 0) return;   // no row, no history to show
    // With no current cell the first row is used, which exists because an empty list has returned
    // above.
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    // The editor is committed before the history opens, so a value still being typed is in the
    // model by then.
    commitOpenEditor(grid);
    switch (kind) {
    case ReminderType::Birthdays:
        frmHistory::Display(8, long(model->value(row, QStringLiteral("GuestID")).toLongLong()),
                            model->value(row, QStringLiteral("Name")).toString(), this);
        // Read again once the history is closed, so that a change made there shows in the list.
        LoadBirthdays();
        break;
    case ReminderType::Anniversaries:
        frmHistory::Display(4, long(model->value(row, QStringLiteral("GroupID")).toLongLong()),
                            model->value(row, QStringLiteral("CoupleName")).toString(), this);
        LoadAnniversaries();
        break;
    default: {
        // The occasion is found by its name, as the list holds no id.
        const QString name = model->value(row, QStringLiteral("PartyName")).toString();
        // The event type narrows the search, so a party of another type with the same name is not
        // taken for the occasion.
        const long id = long(cnn_.scalar(QStringLiteral("SELECT PartyID FROM Parties WHERE PartyName = ? AND "
                                                        "EventTypeID = ?"),
                                         {name, qlonglong(AppContext::current().HolidayCardEventTypeID())})
                                 .toLongLong());
        frmHistory::Display(1, id, name, this);
        break;
    }
    }
}

// Events already waiting are handled before the side bar appears and the band changes. Without a
// shell there is nowhere to go, and the click has no effect.
void frmOverview::FollowLink(int index)
{
    if (!shell()) return;
    QApplication::processEvents();
    shell()->SetSideBarVisible(true);
    shell()->ChangeChildBand(index);
}

// The filter box's loss of focus is noted and passed on. A mouse release on a link runs its action
// and is used up; returning at once also means that links_ is not walked any further after an
// action that may have opened a dialog.
bool frmOverview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboTaskFilter && event->type() == QEvent::FocusOut) StoreTaskFilter();
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const auto& [label, action] : links_) {
            if (label == watched) {
                action();
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

// birthdays has three states: 1 or 0 sets the report's "Birthdays" member to true or false, and -1
// leaves it unset for reports that are not given it. The report gets the database path and the
// list's statement, not the rows on screen. A name that yields no document ends the call without a
// message.
void frmOverview::printList(ReminderType kind, const QString& documentName, const QString& title, int birthdays)
{
    std::unique_ptr<reports::IReportDocument> document = GetReportDocument(documentName);
    if (!document) return;
    const AppContext& ctx = AppContext::current();
    try {
        document->setMember(QStringLiteral("TimeFormat"), ctx.TimeFormat());
        document->setMember(QStringLiteral("DateFormat"), ctx.DateFormat());
        if (birthdays >= 0) document->setMember(QStringLiteral("Birthdays"), birthdays != 0);
        document->setMember(QStringLiteral("ConnectionString"), cnn_.filePath());
        document->setMember(QStringLiteral("SQL"), statementOf(kind));
        document->setMember(QStringLiteral("Criteria"), ReminderWindow::read(cnn_, kind)
                                                            .criteriaText(kind, Clock::now(), ctx.DateFormat()));
        document->setMember(QStringLiteral("ReportName"), title);
        frmPreview preview(this);
        // The preview works on a bare pointer, so the document has to live until exec() returns.
        // It does, as it is declared outside the try block and the preview inside it.
        preview.RunReport(document.get(), 0);
        preview.exec();
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in %1: %2").arg(title, QString::fromUtf8(e.what())),
                         MsgIcon::Critical);
    }
}

// The rows come from the list's statement alone, so the flag in the signature has no part in the
// printout.
void frmOverview::PrintUpcomingBirthdays(bool)
{
    printList(ReminderType::Birthdays, QStringLiteral("rptBDaysAnniv"), QStringLiteral("Upcoming Birthdays"), 1);
}

// Uses the same report as the birthdays; the 0 is what tells it that these are anniversaries.
void frmOverview::PrintUpcomingAnniversaries(bool)
{
    printList(ReminderType::Anniversaries, QStringLiteral("rptBDaysAnniv"), QStringLiteral("Upcoming Anniversaries"), 0);
}

// Prints the tasks under the filter last loaded into the list, as that is part of the kept
// statement.
void frmOverview::PrintUpcomingTasks(bool)
{
    printList(ReminderType::Tasks, QStringLiteral("Tasks - Tabular"), QStringLiteral("Upcoming Tasks"), -1);
}

void frmOverview::PrintUpcomingHolidays(bool)
{
    printList(ReminderType::HolidayCards, QStringLiteral("rptUpcomingHolidays"), QStringLiteral("Upcoming Holiday Cards"),
              -1);
}

} // namespace tavrin
