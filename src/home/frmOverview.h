#pragma once
#include "CDBConnection.h"
#include "ReminderWindow.h"
#include "Screen.h"

#include <array>
#include <memory>

class QCalendarWidget;
class QComboBox;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QTableView;

namespace tavrin {

class RecordGridModel;

// "Home": counts of what the database holds, links to the side bar's groups, a month view
// and the four reminder lists (birthdays, anniversaries, tasks, holiday-card occasions),
// each over its own window and printable from the print tool's menu.
class frmOverview : public Screen {
    Q_OBJECT
public:
    explicit frmOverview(QWidget* parent = nullptr);
    ~frmOverview() override;

    bool commitPending() override;
    void PrintUpcomingBirthdays(bool IncludeHistory) override;
    void PrintUpcomingAnniversaries(bool IncludeHistory) override;
    void PrintUpcomingTasks(bool IncludeHistory) override;
    void PrintUpcomingHolidays(bool IncludeHistory) override;

    void LoadBirthdays();
    void LoadAnniversaries();
    void LoadTasks(int filterCode);
    void LoadHolidayCards();
    void ComputeCounts();
    // The "Options" link of a list: the reminder dialog, then the list and counts again.
    void EditOptions(ReminderType kind);
    // The "View History" link of a list (birthdays, anniversaries, holiday cards).
    void ViewHistory(ReminderType kind);
    void FollowLink(int index);
    // Stores the chosen task filter (the filter box was left).
    void StoreTaskFilter();

    RecordGridModel* birthdays() const { return birthdays_.get(); }
    RecordGridModel* anniversaries() const { return anniversaries_.get(); }
    RecordGridModel* tasks() const { return tasks_.get(); }
    RecordGridModel* holidayCards() const { return cards_.get(); }
    QString statementOf(ReminderType kind) const;

    QLabel* lblCount[4];
    QLabel* lblLink[6];
    QCalendarWidget* mvwCalendar;
    QGroupBox* szrUpBDays;
    QGroupBox* szrUpAnniversaries;
    QGroupBox* szrUpTasks;
    QGroupBox* szrUpGreetingCards;
    QTableView* grdBDays;
    QTableView* grdAnniversaries;
    QTableView* grdTasks;
    QTableView* grdCards;
    QComboBox* cboTaskFilter;

protected:
    void showEvent(QShowEvent* event) override;
    void firstShown() override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void load();
    void addOccurrences();
    void loadTaskFilter();
    void printList(ReminderType kind, const QString& document, const QString& title, int birthdays);
    QLabel* makeLink(const QString& text, QWidget* parent);
    QGroupBox* makeListPanel(QTableView*& grid, ReminderType kind, bool history);
    void shareListRoom();

    CDBConnection cnn_;
    std::array<QHBoxLayout*, 2> listRows_{};   // birthdays beside tasks, anniversaries beside occasions
    std::unique_ptr<RecordGridModel> birthdays_, anniversaries_, tasks_, cards_;
    QString birthdaysSql_, anniversariesSql_, tasksSql_, cardsSql_;
    QList<QPair<QLabel*, std::function<void()>>> links_;
};

} // namespace tavrin
