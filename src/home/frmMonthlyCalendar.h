#pragma once
#include "CalendarMonth.h"
#include "Screen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavrin {

// "Monthly Calendar ": one month of tasks, birthdays, anniversaries, holiday cards and
// parties, a day's entries in a pop-up, printed landscape.
class frmMonthlyCalendar : public Screen {
    Q_OBJECT
public:
    explicit frmMonthlyCalendar(QWidget* parent = nullptr);

    void PrintCalendar() override;
    // Refills the grid for the month and year shown and the "Show:" choice.
    void Refill();
    void ShowDay(int row, int column);
    // The month as printed: title, weekday headings and the week rows' cell texts.
    QString printTitle() const;

    QComboBox* dtmMonth;
    QLineEdit* lngYear;
    QComboBox* cboShow;
    QPushButton* cmdInclude;
    QTableWidget* vsfCalendar;
    QPlainTextEdit* txtTasks;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void layOut(const CalendarMonth& month);
    CalendarMonth currentMonth() const;
};

} // namespace tavrin
