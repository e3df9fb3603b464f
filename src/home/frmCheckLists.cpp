/*
 * Shows the tasks in an editable grid with a done filter, a date range and sortable headers, and
 * adds, deletes and prints them. The controls lead to RefreshCheckList(), which copies their state
 * into query_, builds its statement and gives it to the grid model. The model is created by the
 * first refresh, so it is null before that. Printing takes its statement from the same query_.
 * Edits still open in the grid are committed before sorting, adding or printing.
 */
#include "frmCheckLists.h"

#include "AppContext.h"
#include "BusyCursor.h"
#include "Clock.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "GridLook.h"
#include "DbError.h"
#include "GridDelegates.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "ReportDocuments.h"
#include "SaveOnLeave.h"
#include "Settings.h"
#include "TaskStore.h"
#include "TitleBar.h"
#include "frmAddTask.h"
#include "frmPreview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// The settings group that holds the text of the From and To boxes between sessions.
const QString kSettingsGroup = QStringLiteral("Tasks");
} // namespace

frmCheckLists::frmCheckLists(QWidget* parent) : Screen(QStringLiteral("frmCheckLists"), parent)
{
    gridTimeFormat_ = AppContext::current().GridTimeFormat();
    buildLayout();
}

// Defined here, where RecordGridModel.h is included, because destroying the unique_ptr model_
// needs the complete type.
frmCheckLists::~frmCheckLists() = default;

void frmCheckLists::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(makeTitleBar(QStringLiteral("Tasks"), this));
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    vsfChecklist = new QTableView(this);
    vsfChecklist->setObjectName(QStringLiteral("vsfChecklist"));
    // Whole rows can be selected several at a time, and Delete() acts on all of them.
    vsfChecklist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vsfChecklist->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfChecklist->horizontalHeader()->setSectionsClickable(true);
    vsfChecklist->horizontalHeader()->setSortIndicatorShown(true);
    body->addWidget(vsfChecklist, 1);

    auto* side = new QVBoxLayout;
    body->addLayout(side);
    auto* display = new QGroupBox(QStringLiteral("Display Tasks"), this);
    auto* displayRows = new QVBoxLayout(display);
    optNotCompleted = new QRadioButton(QStringLiteral("Not Completed"), display);
    optCompleted = new QRadioButton(QStringLiteral("Completed"), display);
    optAll = new QRadioButton(QStringLiteral("All"), display);
    optNotCompleted->setChecked(true);
    for (QRadioButton* b : {optNotCompleted, optCompleted, optAll}) displayRows->addWidget(b);
    side->addWidget(display);

    auto* frame = new QGroupBox(QStringLiteral("Time Frame"), this);
    auto* frameRows = new QVBoxLayout(frame);
    optNone = new QRadioButton(QStringLiteral("None"), frame);
    optDateRange = new QRadioButton(QStringLiteral("Date Range:"), frame);
    optNone->setChecked(true);
    dtmFrom = new DateField(frame);
    dtmTo = new DateField(frame);
    // From starts at today's date when no earlier value is stored. Both texts are set before the
    // signals are connected, and the boxes start disabled because None is the checked choice.
    dtmFrom->setText(Settings::value(kSettingsGroup, QStringLiteral("DateFrom"),
                                     Clock::today().toString(AppContext::current().DateFormat())));
    dtmTo->setText(Settings::value(kSettingsGroup, QStringLiteral("DateTo")));
    dtmFrom->setEnabled(false);
    dtmTo->setEnabled(false);
    frameRows->addWidget(optNone);
    frameRows->addWidget(optDateRange);
    frameRows->addWidget(new QLabel(QStringLiteral("From:"), frame));
    frameRows->addWidget(dtmFrom);
    frameRows->addWidget(new QLabel(QStringLiteral("To:"), frame));
    frameRows->addWidget(dtmTo);
    side->addWidget(frame);
    side->addStretch();

    // buttonClicked is sent for clicks and not for setChecked(), so the starting choices set above
    // do not load the list; firstShown() does that.
    auto* doneGroup = new QButtonGroup(this);
    for (QRadioButton* b : {optNotCompleted, optCompleted, optAll}) doneGroup->addButton(b);
    connect(doneGroup, &QButtonGroup::buttonClicked, this, [this] { RefreshCheckList(); });
    auto* frameGroup = new QButtonGroup(this);
    frameGroup->addButton(optNone);
    frameGroup->addButton(optDateRange);
    // The boxes are enabled before the refresh, since readRange() may need to put the focus into
    // one and a disabled widget cannot take it.
    connect(frameGroup, &QButtonGroup::buttonClicked, this, [this] {
        dtmFrom->setEnabled(optDateRange->isChecked());
        dtmTo->setEnabled(optDateRange->isChecked());
        RefreshCheckList();
    });
    // editingFinished comes on Enter and on leaving the box. A refresh without arguments replaces
    // the order picked by a header click with the default one.
    for (DateField* f : {dtmFrom, dtmTo}) connect(f, &QLineEdit::editingFinished, this, [this] { RefreshCheckList(); });

    connect(vsfChecklist->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // No model exists until the first refresh, so there is no column to look up.
        if (!model_) return;
        const QString key = model_->columnAt(section).name;
        // Worked out before the refresh, which overwrites query_. A first click on Task gives 1,
        // ascending; a second gives 2, descending; a third gives 1 again.
        const int order = query_.sortColumn == key && query_.sortOrder == 1 ? 2 : 1;
        // Has to come before the refresh, which gives the model a new query while a cell may still
        // be open.
        commitOpenEditor(vsfChecklist);
        RefreshCheckList(key, order);
        vsfChecklist->horizontalHeader()->setSortIndicator(section, order == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
}

void frmCheckLists::setScreenProperty(const QString& name, const QString& value)
{
    if (name == QLatin1String("GridTimeFormat")) gridTimeFormat_ = value;
}

// The list is loaded here rather than in the constructor, so the database is first queried when
// the screen appears.
void frmCheckLists::firstShown()
{
    if (shell()) shell()->EnableTool(QStringLiteral("btnAdd"));
    RefreshCheckList();
}

bool frmCheckLists::commitPending()
{
    // The grid's cell editor is committed first and the focused field after it; the returned value
    // is that of the second step.
    commitOpenEditor(vsfChecklist);
    return SaveOnLeave::commitFocused(this);
}

TaskListQuery::DoneState frmCheckLists::doneState() const
{
    // Not Completed is the fallback, so its button is not tested.
    if (optCompleted->isChecked()) return TaskListQuery::DoneState::Completed;
    if (optAll->isChecked()) return TaskListQuery::DoneState::All;
    return TaskListQuery::DoneState::NotCompleted;
}

// Brings the two boxes into query_ and the settings. False means that a box holds an unreadable
// date; the bounds in query_ are then still the previous ones, because the check runs before
// anything is assigned.
bool frmCheckLists::readRange()
{
    for (DateField* box : {dtmFrom, dtmTo}) {
        if (!box->isInvalid()) continue;
        // Kept out of the settings and the list alike, and left in its box to be corrected.
        prompt().message(invalidDateMessage(), MsgIcon::Warning);
        box->setFocus();
        box->selectAll();
        return false;
    }
    const QString format = AppContext::current().DateFormat();
    // A side that parses to no valid date stays unbounded in the statement.
    query_.from = DateField::parseDate(dtmFrom->text().trimmed(), format);
    query_.to = DateField::parseDate(dtmTo->text().trimmed(), format);
    // The settings are written below, after this check, so they supply the pair to fall back on.
    // With From at 10 June and To at 1 June, both boxes return to their stored texts, the bounds
    // are parsed again and the refresh goes on with them.
    if (query_.rangeReversed()) {
        prompt().message(QStringLiteral("The \"From:\" date cannot be later than the \"To:\" date."), MsgIcon::Warning);
        dtmFrom->setText(Settings::value(kSettingsGroup, QStringLiteral("DateFrom")));
        dtmTo->setText(Settings::value(kSettingsGroup, QStringLiteral("DateTo")));
        query_.from = DateField::parseDate(dtmFrom->text().trimmed(), format);
        query_.to = DateField::parseDate(dtmTo->text().trimmed(), format);
    }
    Settings::setValue(kSettingsGroup, QStringLiteral("DateFrom"), dtmFrom->text());
    Settings::setValue(kSettingsGroup, QStringLiteral("DateTo"), dtmTo->text());
    return true;
}

// The one route by which the controls' state reaches query_. The arguments replace the sort order
// every time, so a caller that wants to keep an order must pass it again.
void frmCheckLists::RefreshCheckList(const QString& sortColumn, int order)
{
    BusyCursor busy;
    query_.done = doneState();
    query_.dateRange = optDateRange->isChecked();
    query_.sortColumn = sortColumn;
    query_.sortOrder = order;
    // After a refused date the grid keeps the rows it had. With the range switched off, the boxes
    // are neither checked nor saved.
    if (query_.dateRange && !readRange()) return;
    try {
        // The model and its columns are set up once; later refreshes change only the query.
        if (!model_) {
            model_ = std::make_unique<RecordGridModel>(cnn_);
            // TaskID tells the model which row an edited cell belongs to, so the statement must
            // keep selecting it.
            model_->setUpdateTable(QStringLiteral("TaskList"), {QStringLiteral("TaskID")});
            model_->setErrorPlace(QStringLiteral("RefreshCheckList"));
            // The names must match the result columns of TaskListQuery::statement(). They also
            // serve as sort keys, since a header click passes the column's name on to the query.
            model_->setColumns({
                {QStringLiteral("TaskID"), QStringLiteral("TaskID"), ValueKind::Int, false, {}, {}, true},
                // The task-or-party pictures have no stand-in; the column stays hidden.
                {QStringLiteral("ImageIco"), QStringLiteral(" "), ValueKind::Int, false, {}, {}, true},
                {QStringLiteral("Done"), QStringLiteral("Done"), ValueKind::Bool, true},
                {QStringLiteral("TaskSubject"), QStringLiteral("Subject"), ValueKind::Text, true},
                {QStringLiteral("Task"), QStringLiteral("Task"), ValueKind::Text, true},
                {QStringLiteral("DueDate"), QStringLiteral("Due Date"), ValueKind::Date, true},
                {QStringLiteral("TimeDue"), QStringLiteral("Time"), ValueKind::Time, true},
                {QStringLiteral("AssignedTo"), QStringLiteral("Assigned To"), ValueKind::Text, true},
            });
        }
        model_->setQuery(query_.statement());
        model_->attach(vsfChecklist);
        // A long subject or task is cut, whole on hover, rather than pushing the dates out of sight.
        GridLook::fitToWidth(*vsfChecklist);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred:\n%1: %2\nSource: RefreshCheckList:")
                             .arg(e.code)
                             .arg(e.text),
                         MsgIcon::Warning);
        // Leaves the tool buttons as they were, since the record count may not reflect the new
        // query.
        return;
    }
    if (!shell()) return;
    // Delete is offered only while the list has rows, so this has to follow the reload.
    if (model_->recordCount() == 0) shell()->DisableTool(QStringLiteral("btnDelete"));
    else shell()->EnableTool(QStringLiteral("btnDelete"));
}

void frmCheckLists::Add()
{
    commitOpenEditor(vsfChecklist);
    const long id = frmAddTask::Add(this);
    // Add() answers 0 for a cancelled dialog, and the list is then left alone.
    if (id <= 0) return;
    RefreshCheckList();
    vsfChecklist->clearSelection();
    vsfChecklist->setCurrentIndex({});
    // The new row is found by id because its position depends on the sort order. It may not be
    // listed at all: a new task is not done, so under Completed nothing ends up selected.
    for (int row = 0; row < model_->recordCount(); ++row) {
        if (model_->value(row, QStringLiteral("TaskID")).toLongLong() == id) {
            vsfChecklist->selectRow(row);
            break;
        }
    }
}

void frmCheckLists::Delete()
{
    if (prompt().question(QStringLiteral("Are you sure that you want to delete the selected tasks?"), YesNo, Yes,
                          MsgIcon::Question)
        != Yes)
        return;
    if (!model_) return;
    // The ids are collected before anything is deleted, because row numbers no longer fit once the
    // model has been refreshed.
    QList<long> ids;
    for (const QModelIndex& row : vsfChecklist->selectionModel()->selectedRows())
        ids << long(model_->value(row.row(), QStringLiteral("TaskID")).toLongLong());
    if (ids.isEmpty()) return;
    try {
        TaskStore(cnn_).remove(ids);
        // Runs the model's present query again, so filter and order stay as they are. It is
        // skipped when remove() throws.
        model_->refresh();
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in Delete: ") + e.text, MsgIcon::Critical);
    }
}

void frmCheckLists::PrintTasks(bool /*IncludeHistory*/)
{
    // The report is given the file path and the SQL rather than the grid's rows, so an open edit
    // must be in the database first.
    commitOpenEditor(vsfChecklist);
    std::unique_ptr<reports::IReportDocument> document = GetReportDocument(QStringLiteral("Tasks - Tabular"));
    // Without a report document the method ends with no message.
    if (!document) return;
    const AppContext& ctx = AppContext::current();
    try {
        // The criteria line shows the boxes' text as it stands, while the SQL below uses the
        // bounds last parsed into query_.
        document->setMember(QStringLiteral("Criteria"), query_.criteria(dtmFrom->text(), dtmTo->text()));
        document->setMember(QStringLiteral("TimeFormat"), ctx.TimeFormat());
        document->setMember(QStringLiteral("DateFormat"), ctx.DateFormat());
        document->setMember(QStringLiteral("ConnectionString"), cnn_.filePath());
        document->setMember(QStringLiteral("SQL"), query_.statement());
        document->setMember(QStringLiteral("ReportName"), QStringLiteral("Tasks"));
        frmPreview preview(this);
        // The preview gets a plain pointer and the document stays owned here. exec() blocks until
        // the preview is closed, so the document outlives its use.
        preview.RunReport(document.get(), 0);
        preview.exec();
    } catch (const std::exception& e) {
        // Catches any standard exception, not only database errors, since building and showing the
        // report also runs inside the block.
        prompt().message(QStringLiteral("An unexpected error has occurred in PrintTasks: ") + QString::fromUtf8(e.what()),
                         MsgIcon::Critical);
    }
}

} // namespace tavrin
