#pragma once
#include "CDBConnection.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tavrin {

class DateField;
class TimeField;

// "Add a Task": one new task with its subject (a party's subject links the task to that
// party), text, due date and time and the person it is assigned to.
class frmAddTask : public QDialog {
    Q_OBJECT
public:
    // The new task's TaskID, or 0 when the dialog was cancelled or closed.
    static long Add(QWidget* parent = nullptr);

    explicit frmAddTask(QWidget* parent = nullptr);
    long result() const { return result_; }

    void cmdOK_Click();

    QComboBox* cboSubject;
    QPlainTextEdit* txtTask;
    DateField* dtmDate;
    TimeField* dtmTime;
    QComboBox* cboAssignedTo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void buildLayout();
    void fillLists();
    long selectedPartyId() const;

    CDBConnection cnn_;
    long result_ = 0;
};

} // namespace tavrin
