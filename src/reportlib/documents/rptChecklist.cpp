/*
 * Lays out three lists: tasks, upcoming birthdays or anniversaries, and the time line of each
 * party. The constructors place the controls and keep pointers to those that depend on settings
 * made after construction; reportStart() then fills in formats, headings or column names through
 * these pointers. query() either passes on a caller's statement or builds one from a condition,
 * and its column names must match the bound controls. Format handlers add text that depends on the
 * current row, and leave early when there are no rows.
 */
#include "rptChecklist.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "NamedFormats.h"

#include <QLocale>

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration checklist("rptChecklist", [] { return std::make_unique<rptChecklist>(); });
const DocumentRegistration reminders("rptBDaysAnniv", [] { return std::make_unique<rptBDaysAnniv>(); });
const DocumentRegistration timeLine("rptMusic", [] { return std::make_unique<rptMusic>(); });

// Subject, ": " and the trimmed task; the task alone when the subject is blank or Null.
const char* const kSubjectTask =
    "CASE WHEN Trim(Coalesce(TaskList.TaskSubject, '')) = '' THEN '' ELSE TaskList.TaskSubject || ': ' END"
    " || Trim(Coalesce(TaskList.Task, '')) AS SubjectTask";

// Spares the callers the text conversion and centres by default, so only headings over left- or
// right-aligned columns name an alignment.
Label& heading(Section& s, const char* name, const char* text, int left, int top, int width, int height,
               HAlign align = HAlign::Centre)
{
    return caption(s, QLatin1String(name), QLatin1String(text), left, top, width, height, align);
}
} // namespace

rptChecklist::rptChecklist()
{
    addTextMember(QStringLiteral("SQL"), SQL);
    Section& ph = pageHeader();
    ph.Height = 1350;
    heading(ph, "lblDone", "Done", 90, 990, 720, 270, HAlign::Left);
    heading(ph, "lblitem", "Subject:  Task", 810, 990, 5940, 270, HAlign::Left);
    heading(ph, "lblDate", "Due Date", 6750, 990, 1080, 270);
    heading(ph, "lblTime", "Time Due", 7830, 990, 1080, 270);
    heading(ph, "lblAssignedTo", "Assigned To", 8910, 990, 1800, 270, HAlign::Right);

    Section& d = report().Detail();
    d.Height = 270;
    place<CheckBox>(d, QStringLiteral("chkDone"), 360, 0, 360, 270).DataField = QStringLiteral("Done");
    // SubjectTask is composed in SQL: subject "Food" with task " order cake " prints "Food: order
    // cake", and a blank subject leaves "order cake" alone. Both paths of query() aim to deliver
    // this one column.
    field(d, QStringLiteral("txtItem"), QStringLiteral("SubjectTask"), 810, 0, 5940, 270, 8.5);
    field(d, QStringLiteral("txtDate"), QStringLiteral("DueDate"), 6750, 0, 1080, 270, 8.5, HAlign::Centre).OutputFormat =
        QStringLiteral("General Date");
    // The pointer is kept because the format is filled in by reportStart(), not here.
    txtTime_ = &field(d, QStringLiteral("txtTime"), QStringLiteral("TimeDue"), 7830, 0, 1080, 270, 8.5, HAlign::Centre);
    field(d, QStringLiteral("txtAssignedTo"), QStringLiteral("AssignedTo"), 8910, 0, 1800, 270, 8.5, HAlign::Right);
}

// Works by exact, case-sensitive text: the two column names must stand together in this order with
// a comma and one space between them. A statement written otherwise comes back unchanged and then
// has no SubjectTask column from here. The copy is needed because replace() alters the string it
// is called on.
QString rptChecklist::withSubjectTask(const QString& callerSql)
{
    return QString(callerSql).replace(QStringLiteral("TaskList.TaskSubject, TaskList.Task"), QLatin1String(kSubjectTask));
}

// A caller's statement wins over the condition: when SQL is not blank, SQLWhere is not looked at
// and the statement's own order stands. Otherwise %1 takes the subject and task expression, and
// TaskID settles the order of tasks due at the same date and time.
SqlStatement rptChecklist::query() const
{
    if (!SQL.trimmed().isEmpty()) return SqlStatement(withSubjectTask(SQL));
    // The order is fixed: due date, then time (the caller's sort does not apply).
    return SqlStatement(QStringLiteral("SELECT Done, %1, DueDate, TimeDue, AssignedTo FROM TaskList ").arg(QLatin1String(kSubjectTask)))
           + joinConditions(SQLWhere) + SqlStatement("ORDER BY DueDate, TimeDue, TaskID");
}

// TimeFormat is read here since the constructor has already finished by the time a caller can set
// anything on the object.
void rptChecklist::reportStart() { txtTime_->OutputFormat = TimeFormat; }

rptBDaysAnniv::rptBDaysAnniv()
{
    addTextMember(QStringLiteral("SQL"), SQL);
    addBoolMember(QStringLiteral("Birthdays"), Birthdays);
    Section& ph = pageHeader();
    ph.Height = 1530;
    // The headings start out in their birthday wording; reportStart() rewrites these three for
    // anniversaries, which is why their pointers are kept.
    lblName_ = &heading(ph, "lblName", "Name", 90, 1170, 2790, 270);
    lblEvent_ = &heading(ph, "lblEvent", "Birthday", 2880, 1170, 1170, 270);
    lblNumber_ = &heading(ph, "lblNumber", "Will Be", 4050, 1170, 720, 270);
    heading(ph, "lblDaysUntil", "Days Until", 4770, 900, 540, 540);
    heading(ph, "lblCalled", "Called", 5310, 1170, 630, 270);
    heading(ph, "lblCardGift", "Card/Gift Sent Date", 5940, 900, 1260, 540);
    heading(ph, "lblDescription", "Gift Description", 7200, 1170, 3510, 270);

    Section& d = report().Detail();
    d.Height = 450;
    // Name, date and number have no column yet, because it depends on Birthdays. Until
    // reportStart() has run they are bound to nothing.
    txtName_ = &field(d, QStringLiteral("txtName"), QString(), 90, 90, 2790, 270);
    txtDate_ = &field(d, QStringLiteral("txtDate"), QString(), 2970, 90, 1080, 270, 10, HAlign::Centre);
    txtDate_->OutputFormat = QStringLiteral("General Date");
    txtNumber_ = &field(d, QStringLiteral("txtNumber"), QString(), 4140, 90, 540, 270, 10, HAlign::Centre);
    field(d, QStringLiteral("txtDaysUntil"), QStringLiteral("DaysUntil"), 4770, 90, 540, 270);
    place<CheckBox>(d, QStringLiteral("chkCalled"), 5490, 90, 270, 270).DataField = QStringLiteral("Called");
    chkCardGift_ = &place<CheckBox>(d, QStringLiteral("chkCardGift"), 5850, 90, 1350, 270);
    chkCardGift_->DataField = QStringLiteral("GiftSent");
    field(d, QStringLiteral("txtDescription"), QStringLiteral("GiftDescription"), 7290, 90, 3330, 270);
    // Runs for each detail line and reads the current row, hence the check for an empty result.
    // The lambda holds the object's address, so the document must live as long as its sections are
    // being formatted.
    d.Format = [this] {
        if (report().rows().isEmpty()) return;
        // The sent date stands beside the box in the short date form.
        chkCardGift_->Caption = formatNamed(report().Fields(QStringLiteral("DateGiftSent")), QStringLiteral("General Date"), QLocale());
    };
}

// The row-less statement lists the columns of both kinds, Name and CoupleName, Birthday and
// Anniversary, WillBe and AnniNum, since reportStart() may bind either set.
SqlStatement rptBDaysAnniv::query() const
{
    if (SQL.trimmed().isEmpty())
        return SqlStatement("SELECT NULL AS Name, NULL AS CoupleName, NULL AS Birthday, NULL AS Anniversary, NULL AS WillBe, "
                            "NULL AS AnniNum, NULL AS DaysUntil, NULL AS Called, NULL AS GiftSent, NULL AS DateGiftSent, "
                            "NULL AS GiftDescription WHERE 0");
    return SqlStatement(SQL);
}

void rptBDaysAnniv::reportStart()
{
    // Birthdays starts as false, so a caller who leaves it unset gets the anniversary headings and
    // columns.
    if (!Birthdays) {
        lblName_->Caption = QStringLiteral("Couple's Name");
        lblEvent_->Caption = QStringLiteral("Anniversary");
        lblNumber_->Caption = QStringLiteral("Number");
    }
    // These are assigned in both cases because the constructor left them empty. With Birthdays
    // false the line reads CoupleName, Anniversary and AnniNum; a caller's statement has to
    // contain the set that goes with the flag.
    txtName_->DataField = Birthdays ? QStringLiteral("Name") : QStringLiteral("CoupleName");
    txtDate_->DataField = Birthdays ? QStringLiteral("Birthday") : QStringLiteral("Anniversary");
    txtNumber_->DataField = Birthdays ? QStringLiteral("WillBe") : QStringLiteral("AnniNum");
}

rptMusic::rptMusic()
{
    lblReportName.Left = 0;
    lblReportName.Width = 10710;
    // Each party its own header (parties of one name stay apart), its column heads after it.
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    h.Height = 1260;
    // Switched off for the party header alone; the column heads group further down keeps its
    // default.
    h.RepeatHeading = false;
    caption(h, QStringLiteral("lblParties_GivenBy"), QStringLiteral("Given By:"), 105, 195, 1065, 300, HAlign::Right);
    field(h, QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 1260, 195, 3330, 300);
    caption(h, QStringLiteral("lblParties_Date"), QStringLiteral("Date:"), 4620, 180, 645, 300, HAlign::Right);
    txtDate_ = &field(h, QStringLiteral("txtDate"), QStringLiteral("Date"), 5295, 195, 1170, 300);
    caption(h, QStringLiteral("lblParties_Notes"), QStringLiteral("Notes:"), 6525, 180, 780, 300, HAlign::Right);
    field(h, QStringLiteral("txtPNotes"), QStringLiteral("Notes"), 7380, 180, 3330, 990);
    caption(h, QStringLiteral("lblParties_Address"), QStringLiteral("Location:"), 75, 540, 1080, 300, HAlign::Right);
    // Has no column: the text is put together from several address columns of the row, and it may
    // run to more than one line, so the field can grow.
    txtAddress_ = &field(h, QStringLiteral("txtAddress"), QString(), 1260, 540, 3330, 300);
    txtAddress_->CanGrow = true;
    caption(h, QStringLiteral("lblParties_Time"), QStringLiteral("Time:"), 4620, 540, 630, 300, HAlign::Right);
    txtTime_ = &field(h, QStringLiteral("txtTime"), QStringLiteral("Time"), 5295, 540, 1155, 300);
    // The header is formatted while the report stands on a row of its party, so the location comes
    // from that row.
    h.Format = [this] {
        if (!report().rows().isEmpty()) txtAddress_->Text = partyLocation(report());
    };

    // Uses the same key as the group around it, so both break together and the column heads follow
    // each party header. As a section of its own it has its own height and repeat setting.
    Section& heads = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("PartyID"));
    heads.Height = 660;
    heading(heads, "lblEventOrder", "Event Order", 90, 90, 675, 540, HAlign::Left);
    heading(heads, "lblRSVPttl", "Time", 930, 375, 1050, 255);
    heading(heads, "lblEvent", "Event", 2205, 375, 2325, 255);
    heading(heads, "lblSong", "Song", 4710, 375, 3705, 255);
    heading(heads, "lblBy", "By", 8520, 375, 2190, 255);
    // Neither footer holds a control; zero height keeps empty bands from parting one party from
    // the next.
    report().sectionNamed(QStringLiteral("gfDetail")).Height = 0;
    report().sectionNamed(QStringLiteral("gfPartyName")).Height = 0;

    Section& d = report().Detail();
    d.Height = 285;
    field(d, QStringLiteral("txtEventOrder"), QStringLiteral("EventOrder"), 90, 15, 675, 255, 9);
    txtETime_ = &field(d, QStringLiteral("txtETime"), QStringLiteral("EventTime"), 915, 15, 1065, 255, 8.5);
    field(d, QStringLiteral("txtEvent"), QStringLiteral("Event"), 2235, 15, 2295, 255, 8.5);
    field(d, QStringLiteral("txtRSVPNote"), QStringLiteral("Song"), 4740, 15, 3660, 255, 8.5);
    field(d, QStringLiteral("txtSungBy"), QStringLiteral("SungBy"), 8550, 15, 2145, 255, 9, HAlign::Centre);
}

// The inner join leaves out a party that has no Music rows. The rows of a party must come one
// after another, as the groups break whenever PartyID changes, and MusicID fixes the order of
// entries with equal time and order number.
SqlStatement rptMusic::query() const
{
    // Party by party, then by time and order within each.
    return SqlStatement("SELECT Parties.PartyID, Parties.PartyName, Parties.GivenBy, Parties.\"Date\" AS \"Date\", "
                        "Parties.\"Time\" AS \"Time\", Parties.Address, Parties.City, Parties.State, Parties.PostalCode, "
                        "Parties.Notes, Music.EventOrder, Music.EventTime, Music.Event, Music.Song, Music.SungBy "
                        "FROM Parties INNER JOIN Music ON Parties.PartyID = Music.PartyID ")
           + joinConditions(SQLWhere)
           + SqlStatement(orderByWith(kPartyOrder, QString(), {QStringLiteral("Music.EventTime"), QStringLiteral("Music.EventOrder"),
                                                              QStringLiteral("Music.MusicID")}));
}

// The party's time and the times of its events take the same format, so header and detail agree.
void rptMusic::reportStart()
{
    txtDate_->OutputFormat = DateFormat;
    txtTime_->OutputFormat = TimeFormat;
    txtETime_->OutputFormat = TimeFormat;
}

} // namespace tavrin::reports
