#pragma once
#include <QString>
#include <QWidget>

namespace tavrin {

// What the main window offers the screens: the command tools' enabled state and the side bar.
class ShellServices {
public:
    virtual ~ShellServices() = default;
    virtual void EnableTool(const QString& toolName) = 0;    // also makes the tool visible
    virtual void DisableTool(const QString& toolName) = 0;   // also makes the tool visible
    virtual void ChangeChildBand(long index) = 0;
    virtual void ClickSlider(const QString& toolName) = 0;
    // The home screen's print tools under btnPrint, while it is shown.
    virtual void SetPrintOverviewPopup(bool attached) = 0;
    virtual void SetSideBarVisible(bool visible) = 0;
};

// One screen of the main window, known by its form name ("frmGuests", "frmEvents", ...).
// The command members are the ones the toolbar dispatch calls; a screen overrides those it
// offers. Leaving the screen calls commitPending(), and a false answer keeps the user on it.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(const QString& formName, QWidget* parent = nullptr);

    QString formName() const { return formName_; }
    void setShell(ShellServices* shell) { shell_ = shell; }
    ShellServices* shell() const { return shell_; }

    // Properties the shell hands over before showing (display formats and the like).
    virtual void setScreenProperty(const QString& name, const QString& value);

    // Writes the pending edit before the screen is left or closed; false = stay. By default
    // the field focused on this screen is committed (see SaveOnLeave).
    virtual bool commitPending();
    // The same when the program closes (Exit, or the main window's close box), where a save
    // the database cannot take may be given up (SaveOnLeave::Closing).
    bool commitBeforeClosing();
    // What the screen hands on to the main window (its mode and the like) once it is left:
    // the shell calls it after the pending edit is stored and before the next screen opens,
    // so that screen reads it. `closingProgram` when the main window itself is closing.
    virtual void handOver(bool closingProgram) { Q_UNUSED(closingProgram); }

    virtual void Add() {}
    virtual void Delete() {}
    virtual void AddTable() {}
    virtual void DeleteTable() {}
    virtual void email() {}
    virtual void VisitWebSite() {}
    virtual void Details() {}
    virtual void InviteAll() {}
    virtual void UnInviteAll() {}
    virtual void SelectAll() {}
    virtual void UnSelectAll() {}
    virtual void MenuSelections() {}
    virtual void TimeLine() {}
    virtual void PrintTasks(bool /*IncludeHistory*/) {}
    virtual void PrintCalendar() {}
    virtual void PrintStationery() {}
    virtual void PreviewReport() {}
    virtual void PrintEnvelope() {}
    virtual void PrintLabels() {}
    virtual void PrintData() {}
    virtual void PrintUpcomingBirthdays(bool /*IncludeHistory*/) {}
    virtual void PrintUpcomingAnniversaries(bool /*IncludeHistory*/) {}
    virtual void PrintUpcomingTasks(bool /*IncludeHistory*/) {}
    virtual void PrintUpcomingHolidays(bool /*IncludeHistory*/) {}

protected:
    // What commitBeforeClosing() writes; by default commitPending(). A screen whose own pending
    // work may never be savable offers to close without it (SaveOnLeave::closeWithoutSaving).
    virtual bool commitClosing() { return commitPending(); }

    void showEvent(QShowEvent* event) override;
    // Runs once, at the first showing: a screen reads its lists then, so building the main
    // window stays cheap and a screen's own set-up (shell, properties) comes first.
    virtual void firstShown() {}

private:
    QString formName_;
    ShellServices* shell_ = nullptr;
    bool shownOnce_ = false;
};

} // namespace tavrin
