#pragma once
#include "FramedReport.h"

namespace tavrin::reports {

// "Tasks - Tabular": done mark, subject and task, due date and time, and who does it. Callers
// either give their grid's whole statement (`SQL`) or a condition on the task list.
class rptChecklist : public FramedReport {
public:
    rptChecklist();

    // The caller's statement with its subject and task columns made into one `SubjectTask`.
    static QString withSubjectTask(const QString& callerSql);

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    QString SQL;
    Field* txtTime_;
};

// "rptBDaysAnniv": the home screen's upcoming birthdays (`Birthdays` set) or anniversaries, one
// line per occurrence, read by the caller's statement.
class rptBDaysAnniv : public FramedReport {
public:
    rptBDaysAnniv();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    QString SQL;
    bool Birthdays = false;
    Label *lblName_, *lblEvent_, *lblNumber_;
    Field *txtName_, *txtDate_, *txtNumber_;
    CheckBox* chkCardGift_;
};

// "Party Time Line": each party's time line (order, time, event, song, performer) under a header
// with its host, date, time, place and notes.
class rptMusic : public FramedReport {
public:
    rptMusic();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    Field *txtDate_, *txtTime_, *txtAddress_, *txtETime_;
};

} // namespace tavrin::reports
