#pragma once
#include "CDBConnection.h"
#include "Screen.h"
#include "TaskListQuery.h"

#include <memory>

class QRadioButton;
class QTableView;

namespace tavrin {

class DateField;
class RecordGridModel;

// "Tasks": every task in one editable grid, filtered by done state and due-date range,
// sorted by a heading click; tasks are added, deleted and printed from the tool bar.
class frmCheckLists : public Screen {
    Q_OBJECT
public:
    explicit frmCheckLists(QWidget* parent = nullptr);
    ~frmCheckLists() override;

    void setScreenProperty(const QString& name, const QString& value) override;
    bool commitPending() override;
    void Add() override;
    void Delete() override;
    void PrintTasks(bool IncludeHistory) override;

    // Re-reads the list; an empty column key gives the due-date order.
    void RefreshCheckList(const QString& sortColumn = {}, int order = 1);
    TaskListQuery currentQuery() const { return query_; }
    RecordGridModel* model() const { return model_.get(); }

    QTableView* vsfChecklist;
    QRadioButton* optNotCompleted;
    QRadioButton* optCompleted;
    QRadioButton* optAll;
    QRadioButton* optNone;
    QRadioButton* optDateRange;
    DateField* dtmFrom;
    DateField* dtmTo;

protected:
    void firstShown() override;

private:
    void buildLayout();
    TaskListQuery::DoneState doneState() const;
    bool readRange();   // false when a date box holds text that is no date

    CDBConnection cnn_;
    std::unique_ptr<RecordGridModel> model_;
    TaskListQuery query_;
    QString gridTimeFormat_;
};

} // namespace tavrin
