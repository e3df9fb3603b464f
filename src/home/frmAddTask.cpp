/*
 * Runs a modal dialog that collects one task and stores it through TaskStore. The widgets are
 * built first and then filled with known subjects and names. OK checks the input, resolves the
 * subject to a party id and inserts the row; the new id is kept in result_, which the static Add()
 * hands back once the dialog has closed. A failed insert leaves the dialog open.
 */
#include "frmAddTask.h"

#include "AppContext.h"
#include "Clock.h"
#include "DateField.h"
#include "DbError.h"
#include "DialogButtons.h"
#include "FieldMessages.h"
#include "ListHelpers.h"
#include "Prompt.h"
#include "TaskStore.h"
#include "TimeField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavrin {

long frmAddTask::Add(QWidget* parent)
{
    frmAddTask dialog(parent);
    dialog.exec();
    // This is the class's own result(), which hides QDialog's accept or reject code. It stays 0
    // unless cmdOK_Click() has stored a task.
    return dialog.result();
}

frmAddTask::frmAddTask(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add a Task"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The combo boxes must exist before fillLists() adds to them.
    buildLayout();
    fillLists();
}

void frmAddTask::buildLayout()
{
    const AppContext& ctx = AppContext::current();
    cboSubject = new QComboBox(this);
    cboSubject->setEditable(true);
    cboSubject->setObjectName(QStringLiteral("cboSubject"));
    txtTask = new QPlainTextEdit(this);
    txtTask->setObjectName(QStringLiteral("txtTask"));
    txtTask->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the date field instead of putting a tab character into the text.
    txtTask->setTabChangesFocus(true);
    dtmDate = new DateField(this);
    dtmDate->setDisplayFormat(ctx.DateFormat());
    dtmTime = new TimeField(this);
    dtmTime->setDisplayFormat(ctx.TimeFormat());
    cboAssignedTo = new QComboBox(this);
    cboAssignedTo->setEditable(true);
    const OkCancelButtons buttons = addOkCancelButtons(this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"), false);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    installTypeAhead(cboSubject);
    installTypeAhead(cboAssignedTo);

    auto label = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label("Subject:"), 0, 0);
    grid->addWidget(cboSubject, 0, 1, 1, 3);
    grid->addWidget(label("Task:"), 1, 0, Qt::AlignTop);
    grid->addWidget(txtTask, 1, 1, 1, 3);
    grid->addWidget(label("Date:"), 2, 0);
    grid->addWidget(dtmDate, 2, 1);
    grid->addWidget(label("Time:"), 2, 2);
    grid->addWidget(dtmTime, 2, 3);
    grid->addWidget(label("Assigned to:"), 3, 0);
    grid->addWidget(cboAssignedTo, 3, 1, 1, 3);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons.row);

    // The button follows the trimmed text, so a task of spaces alone cannot be confirmed.
    connect(txtTask, &QPlainTextEdit::textChanged, this,
            [this] { cmdOK->setEnabled(!txtTask->toPlainText().trimmed().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddTask::cmdOK_Click);
}

void frmAddTask::fillLists()
{
    try {
        // If a read fails, the message is shown and the dialog still opens with whatever was added
        // so far; subjects and names can be typed by hand.
        TaskStore store(cnn_);
        for (const QString& name : store.assignees()) cboAssignedTo->addItem(name);
        // The party id travels as item data, where selectedPartyId() picks it up.
        for (const TaskStore::Subject& s : store.subjects(Clock::today()))
            cboSubject->addItem(s.text, qlonglong(s.partyId));
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in Form_Load: ") + e.text, MsgIcon::Critical);
    }
    // A combo box selects the first item added to it, so both are cleared here; otherwise a new
    // task would start with somebody's name and a party's subject.
    cboSubject->setCurrentIndex(-1);
    cboSubject->setEditText({});
    cboAssignedTo->setCurrentIndex(-1);
    cboAssignedTo->setEditText({});
}

long frmAddTask::selectedPartyId() const
{
    // A subject typed past what the list completes belongs to no party.
    const int i = cboSubject->currentIndex();
    // The current index can stay on an item while its text is being edited, so the texts are
    // compared too. Choosing "Picnic" and extending it to "Picnic food" gives 0. The comparison is
    // case-sensitive.
    if (i < 0 || cboSubject->itemText(i) != cboSubject->currentText()) return 0;
    return long(cboSubject->itemData(i).toLongLong());
}

void frmAddTask::cmdOK_Click()
{
    // The method is public and can be called without the button, so the button's condition is
    // tested again.
    if (txtTask->toPlainText().trimmed().isEmpty()) return;
    // A date or time that cannot be read would be stored as none, and the task would show nowhere.
    if (dtmDate->isInvalid() || dtmTime->isInvalid()) {
        // The date goes first: when both fields are unreadable, the date is reported and the time
        // waits for the next OK.
        FieldEdit* wrong = dtmDate->isInvalid() ? static_cast<FieldEdit*>(dtmDate) : dtmTime;
        prompt().message(wrong == dtmDate ? invalidDateMessage() : invalidTimeMessage(), MsgIcon::Warning);
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    TaskStore::NewTask t;
    t.partyId = selectedPartyId();
    t.subject = cboSubject->currentText();
    t.task = txtTask->toPlainText();
    t.dueDate = dtmDate->date();
    t.timeDue = dtmTime->time();
    t.assignedTo = cboAssignedTo->currentText();
    try {
        // The assignment happens only if add() returns, so after an error result_ is still 0 and a
        // later Cancel reports no new task.
        result_ = TaskStore(cnn_).add(t);
    } catch (const DbError& e) {
        // The dialog stays open so the user can correct the task.
        prompt().message(QStringLiteral("An unexpected error has occurred in cmdButton_Click: ") + e.text,
                         MsgIcon::Critical);
        return;
    }
    accept();
}

} // namespace tavrin
