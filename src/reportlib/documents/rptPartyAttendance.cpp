/*
 * Turns attendance records into a table of guests against parties, whose columns are known only
 * when the data has been read. The constructor lays out the fixed fields; reportStart() then
 * builds the crosstab, gives it to the report and adds a turned label and a tick box for each
 * party column that planColumns() places. The party names serve as field names in the crosstab,
 * and that is how each tick box finds its column.
 */
#include "rptPartyAttendance.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "PartyStatsQueries.h"
#include "Prompt.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptPartyAttendanceRegistration("rptPartyAttendance", [] { return std::make_unique<rptPartyAttendance>(); });
}

rptPartyAttendance::rptPartyAttendance() : FramedReport(TitlePlace::PageHeader, QStringLiteral("imgLogo"))
{
    Section& h = pageHeader();
    h.Height = 2715;
    lblReportName.Height = 360;
    caption(h, QStringLiteral("Label1"), QStringLiteral("Note: Parties with no attendees are not included."), 90, 1170, 2070, 1080,
            HAlign::Left, 10, false);
    Label& total = caption(h, QStringLiteral("lblRSVPTtl"), QStringLiteral("# of Parties Attending"), 2340, 1260, 630, 1350, HAlign::Centre);
    // Tenths of a degree: a quarter turn, to suit a box taller than it is wide.
    total.Angle = 900;
    caption(h, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 0, 2340, 2340, 270);

    Section& d = report().Detail();
    d.Height = 360;
    field(d, QStringLiteral("txtName"), QStringLiteral("Name"), 90, 90, 2250, 270);
    field(d, QStringLiteral("txtTotalAttending"), QStringLiteral("TotalOfAttending"), 2430, 90, 450, 270);
}

SqlStatement rptPartyAttendance::query() const { return PartyStatsQueries::attendance(SQLWhere); }

// Rows per guest: Category, Name, TotalOfAttending, GuestID, then 1 or Null per party name.
RowSet rptPartyAttendance::crosstab() const
{
    const SqlStatement s = query();
    const RowSet source = RowSet::fromQuery(report().databaseFile(), s.text, s.values);
    // Counted per cell: two parties of one name share a column, yet each is a party attended.
    const RowSet cells = pivot(source, {{QStringLiteral("Category"), QStringLiteral("Name"), QStringLiteral("GuestID")},
                                        QStringLiteral("PartyName"), QString(), false});
    // The first three fields are the row headings given to pivot(); the rest are party names.
    const QStringList parties = cells.fields().mid(3);
    RowSet rows(QStringList{QStringLiteral("Category"), QStringLiteral("Name"), QStringLiteral("TotalOfAttending"),
                            QStringLiteral("GuestID")}
                + parties);
    for (int i = 0; i < cells.rowCount(); ++i) {
        QVariantList c = cells.row(i);
        qlonglong attended = 0;
        for (int k = 3; k < c.size(); ++k)
            if (!c[k].isNull()) {
                // The count is added up before the cell is cut down to 1 for the tick box. Cells
                // of 2, Null and 1 give attended = 3 and become 1, Null and 1.
                attended += c[k].toLongLong();
                c[k] = 1;
            }
        // The total goes in ahead of GuestID, matching the field order declared above and the four
        // fields that kFixedFields skips.
        rows.append(QVariantList{c[0], c[1], attended, c[2]} + c.mid(3));
    }
    return rows;
}

void rptPartyAttendance::reportStart()
{
    const RowSet rows = crosstab();
    report().setRows(rows);
    addPartyColumns(rows);
}

// Depends on the field names alone and touches no report state. Past kMostColumns the later
// parties are dropped: "<>" and 15 named parties make 15 - 1... no more than 14 columns, with
// partiesLeftOut set.
rptPartyAttendance::ColumnPlan rptPartyAttendance::planColumns(const QStringList& partyFields)
{
    ColumnPlan plan;
    const int n = int(partyFields.size());
    // Rows whose party has no name head a "<>" column, which gets no label.
    const int first = n > 0 && partyFields.first() == QLatin1String("<>") ? 1 : 0;
    plan.partiesLeftOut = n - first > kMostColumns;
    // The "<>" column counts here although it is not shown, so "<>" and nine named parties already
    // turn the page.
    plan.orientation = n >= 10 ? Orientation::Landscape : Orientation::Portrait;
    // Positions count from the first named party, so a skipped "<>" leaves no gap: the first label
    // is at 2970, the second at 3760 and the fourteenth at 13240.
    for (int i = first; i < n && i - first < kMostColumns; ++i) plan.columns << std::pair{partyFields[i], 2970 + 790 * (i - first)};
    return plan;
}

void rptPartyAttendance::addPartyColumns(const RowSet& rows)
{
    const QStringList parties = rows.fields().mid(kFixedFields);
    // With no party columns the page keeps its orientation and only the fixed fields print.
    if (parties.isEmpty()) return;
    const ColumnPlan plan = planColumns(parties);
    if (plan.partiesLeftOut)
        tavrin::prompt().message(
            QStringLiteral("You have more parties than can be displyed on the report.  Some parties will not be shown."),
            MsgIcon::Information);
    report().PageSettings.Orientation = plan.orientation;
    report().Printer.orientation = plan.orientation;
    if (plan.orientation == Orientation::Landscape) lblReportName.Width = lblCriteria.Width = 14400;
    int index = 0;
    for (const auto& [party, left] : plan.columns) {
        // The cast is unchecked, so the type name passed to add() must agree with it. Control
        // names use the index, which keeps them distinct whatever the parties are called.
        Label& name = static_cast<Label&>(pageHeader().add(QStringLiteral("Label"), QStringLiteral("lblPartyName%1").arg(index)));
        name.Left = left, name.Top = 1170, name.Height = 1530, name.Width = 540;
        name.Angle = 900;
        name.VerticalAlignment = VAlign::Bottom;
        name.Alignment = HAlign::Centre;
        name.Caption = party;
        CheckBox& tick = static_cast<CheckBox&>(report().Detail().add(QStringLiteral("CheckBox"), QStringLiteral("chkAttendance%1").arg(index)));
        tick.Left = left + 150, tick.Top = 90, tick.Width = 300;
        tick.DataField = party;
        ++index;
    }
}

} // namespace tavrin::reports
