#pragma once
#include "Screen.h"

#include <QStringList>

namespace tavrin::test {

// A screen that writes down what the shell does with it: load, properties, commands, unload.
class RecordingScreen : public Screen {
    Q_OBJECT
public:
    explicit RecordingScreen(const QString& formName);
    // Writes the unload entry, so the log shows when a screen is really destroyed and not merely
    // replaced.
    ~RecordingScreen() override;

    // One list for all recording screens, which is how a test can see the order of events across a
    // change of screen. It grows until a caller clears it.
    static QStringList& log();
    // Shared by all recording screens, including those created later, and it stays set until code
    // sets it back.
    static bool refuseLeaving;   // commitPending answers false while set

    void setScreenProperty(const QString& name, const QString& value) override;
    // Logs the request even when it refuses, so a test can tell a refusal from a screen that was
    // never asked.
    bool commitPending() override;
    void Add() override { note(QStringLiteral("Add")); }
    void Delete() override { note(QStringLiteral("Delete")); }
    void AddTable() override { note(QStringLiteral("AddTable")); }
    void DeleteTable() override { note(QStringLiteral("DeleteTable")); }
    void email() override { note(QStringLiteral("email")); }
    void VisitWebSite() override { note(QStringLiteral("VisitWebSite")); }
    void Details() override { note(QStringLiteral("Details")); }
    void InviteAll() override { note(QStringLiteral("InviteAll")); }
    void UnInviteAll() override { note(QStringLiteral("UnInviteAll")); }
    void SelectAll() override { note(QStringLiteral("SelectAll")); }
    void UnSelectAll() override { note(QStringLiteral("UnSelectAll")); }
    void MenuSelections() override { note(QStringLiteral("MenuSelections")); }
    void TimeLine() override { note(QStringLiteral("TimeLine")); }
    // Commands with a flag log its value too, so PrintTasks(false) on frmCheckLists gives
    // "frmCheckLists.PrintTasks(False)".
    void PrintTasks(bool h) override { note(withHistory(QStringLiteral("PrintTasks"), h)); }
    void PrintCalendar() override { note(QStringLiteral("PrintCalendar")); }
    void PrintStationery() override { note(QStringLiteral("PrintStationery")); }
    void PreviewReport() override { note(QStringLiteral("PreviewReport")); }
    void PrintEnvelope() override { note(QStringLiteral("PrintEnvelope")); }
    void PrintLabels() override { note(QStringLiteral("PrintLabels")); }
    void PrintData() override { note(QStringLiteral("PrintData")); }
    void PrintUpcomingBirthdays(bool h) override { note(withHistory(QStringLiteral("PrintUpcomingBirthdays"), h)); }
    void PrintUpcomingAnniversaries(bool h) override { note(withHistory(QStringLiteral("PrintUpcomingAnniversaries"), h)); }
    void PrintUpcomingTasks(bool h) override { note(withHistory(QStringLiteral("PrintUpcomingTasks"), h)); }
    void PrintUpcomingHolidays(bool h) override { note(withHistory(QStringLiteral("PrintUpcomingHolidays"), h)); }

private:
    // Puts the form name and a dot before the text, which tells apart the same command on
    // different screens.
    void note(const QString& what);
    static QString withHistory(const QString& name, bool h);
};

// A screen that can ask the program to end at once, as the Options screen does.
class EndingScreen : public Screen {
    Q_OBJECT
public:
    explicit EndingScreen(const QString& formName) : Screen(formName) {}
    // Lets a test send the signal from outside at a moment of its choosing.
    void askToEnd() { emit endProgramRequested(); }
signals:
    void endProgramRequested();
};

// Registers a recording screen for every form the shell can show.
void registerRecordingScreens();

} // namespace tavrin::test
