/*
 * Builds two holiday-card listings: a line per household with its card flags and counts at the
 * end, and a list of occasions read by a statement handed in from outside. Each constructor lays
 * out the sections and ties controls to column names, and query() delivers the rows, so the names
 * in the two places must agree. Values from a caller arrive through members registered under a
 * text name. Both classes are entered by document name when the constants below are constructed.
 */
#include "rptCardReport.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

namespace {
// The constant is not read again here; constructing it hands over the name and the factory. The
// factory makes a new object at each call, so two runs share no members.
const DocumentRegistration cards("rptCardReport", [] { return std::make_unique<rptCardReport>(); });
const DocumentRegistration holidays("rptUpcomingHolidays", [] { return std::make_unique<rptUpcomingHolidays>(); });

// The top of 90 and height of 270 match the text fields of the detail line, so the boxes sit level
// with them. Only the left edge varies.
CheckBox& flag(Section& s, const char* name, const char* column, int left)
{
    CheckBox& box = place<CheckBox>(s, QLatin1String(name), left, 90, 360, 270);
    box.DataField = QLatin1String(column);
    return box;
}

// Flags are 1/0, so the sum over the report is the number of set flags.
void flagCount(Section& s, const char* name, const char* column, int left)
{
    // Bound to the same column as the check box above it: rows holding 1, 0 and 1 print 2. A
    // column that stored another number for a set flag would break the count.
    Field& total = field(s, QLatin1String(name), QLatin1String(column), left, 90, 900, 270, 10, HAlign::Centre);
    total.Summary = SummaryType::GrandTotal;
    total.Font.setBold(true);
}
} // namespace

rptCardReport::rptCardReport()
{
    addLongMember(QStringLiteral("PartyID"), PartyID);
    Section& ph = pageHeader();
    ph.Height = 1620;
    caption(ph, QStringLiteral("lblName"), QStringLiteral("Name"), 180, 1260, 3780, 270);
    caption(ph, QStringLiteral("lblSendCard"), QStringLiteral("Send Card"), 4050, 1080, 810, 450, HAlign::Centre);
    caption(ph, QStringLiteral("lblDateMailed"), QStringLiteral("Date Mailed"), 4950, 1260, 1170, 270);
    caption(ph, QStringLiteral("lblRcvdCard"), QStringLiteral("Received Card"), 6480, 1080, 990, 450, HAlign::Centre);
    caption(ph, QStringLiteral("lblSentCardLastYear"), QStringLiteral("Sent Card Last Year"), 7650, 1080, 1080, 450, HAlign::Centre);
    caption(ph, QStringLiteral("lblRcvdCardLastYear"), QStringLiteral("Received Card Last Year"), 8820, 1080, 1620, 450, HAlign::Centre);

    // One keyless group around the whole report carries the totals line.
    Section& group = report().addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    // The header holds no controls, so zero height keeps it from opening a gap above the first
    // household.
    group.Height = 0;

    Section& d = report().Detail();
    d.Height = 450;
    // The second text is a column of query(), the first only the control's name. Renaming a column
    // in the statement means changing it here and, for the flags, in the totals as well.
    field(d, QStringLiteral("Field4"), QStringLiteral("LookUp"), 180, 90, 3780, 270);
    flag(d, "chkSendCard", "SendCard", 4320);
    field(d, QStringLiteral("Field5"), QStringLiteral("DateMailed"), 4950, 90, 1530, 270).OutputFormat = QStringLiteral("General Date");
    flag(d, "CheckBox1", "ReceivedCard", 6840);
    flag(d, "CheckBox2", "SentCardLastYear", 8010);
    flag(d, "CheckBox3", "ReceivedCardLastYear", 9360);

    // The footer is found by the name passed to addGroup, so the group has to be added before this
    // line and the two texts must stay equal.
    Section& totals = report().sectionNamed(QStringLiteral("GroupFooter1"));
    totals.Height = 450;
    caption(totals, QStringLiteral("lblTotals"), QStringLiteral("Totals:"), 2520, 90, 1260, 270, HAlign::Right);
    flagCount(totals, "SendCardTotal", "SendCard", 3960);
    flagCount(totals, "RcvdCardTotal", "ReceivedCard", 6480);
    flagCount(totals, "SentCardLastYearTotal", "SentCardLastYear", 7740);
    flagCount(totals, "RcvdCardLastYearTotal", "ReceivedCardLastYear", 9090);
}

// The inner join drops households without a PartyDetails row and repeats one that has several, so
// the condition in SQLWhere decides whether a household prints once. GroupID as the last sort key
// keeps households with equal look-up names in a steady order.
SqlStatement rptCardReport::query() const
{
    // The fixed order by look-up name stands in for the caller's sort.
    return SqlStatement("SELECT GroupIDs.LookUp, PartyDetails.SendCard, PartyDetails.DateMailed, PartyDetails.ReceivedCard, "
                        "PartyDetails.SentCardLastYear, PartyDetails.ReceivedCardLastYear "
                        "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID ")
           + joinConditions(SQLWhere) + SqlStatement("ORDER BY GroupIDs.LookUp COLLATE NAMES, GroupIDs.GroupID");
}

rptUpcomingHolidays::rptUpcomingHolidays()
{
    addTextMember(QStringLiteral("SQL"), SQL);
    Section& ph = pageHeader();
    ph.Height = 1530;
    caption(ph, QStringLiteral("lblOccasion"), QStringLiteral("Occasion"), 270, 1170, 2790, 270);
    caption(ph, QStringLiteral("lblEventDate"), QStringLiteral("Date"), 3330, 1170, 1170, 270);
    caption(ph, QStringLiteral("lblDaysUntil"), QStringLiteral("Days Until"), 4680, 900, 900, 540, HAlign::Centre);
    caption(ph, QStringLiteral("lblTotalCards"), QStringLiteral("Total # Cards"), 5850, 900, 900, 540, HAlign::Centre);
    caption(ph, QStringLiteral("lblCardGift"), QStringLiteral("Number Cards Sent"), 6930, 900, 1260, 540, HAlign::Centre);
    caption(ph, QStringLiteral("lblDescription"), QStringLiteral("Number Cards To Send"), 8370, 900, 1890, 540, HAlign::Centre);

    Section& d = report().Detail();
    d.Height = 450;
    field(d, QStringLiteral("txtName"), QStringLiteral("PartyName"), 270, 90, 2790, 270);
    field(d, QStringLiteral("txtDate"), QStringLiteral("Date"), 3330, 90, 1170, 270).OutputFormat = QStringLiteral("General Date");
    field(d, QStringLiteral("txtDaysUntil"), QStringLiteral("DaysUntil"), 4770, 90, 720, 270, 10, HAlign::Centre);
    field(d, QStringLiteral("txtNumCards"), QStringLiteral("TotalCards"), 5940, 90, 720, 270, 10, HAlign::Centre);
    field(d, QStringLiteral("txtNumSent"), QStringLiteral("NumCardsMailed"), 7020, 90, 1080, 270, 10, HAlign::Centre);
    field(d, QStringLiteral("txtNumToSend"), QStringLiteral("NumCardsToMail"), 8370, 90, 1890, 270, 10, HAlign::Centre);
}

// The empty statement still names the six columns the detail is bound to, while WHERE 0 lets no
// row through. Any other text is passed on as it came, so it must supply those same column names
// and its own sort order.
SqlStatement rptUpcomingHolidays::query() const
{
    // Without the caller's statement there is nothing to list: the frame prints alone.
    if (SQL.trimmed().isEmpty())
        return SqlStatement("SELECT NULL AS PartyName, NULL AS \"Date\", NULL AS DaysUntil, NULL AS TotalCards, "
                            "NULL AS NumCardsMailed, NULL AS NumCardsToMail WHERE 0");
    return SqlStatement(SQL);
}

} // namespace tavrin::reports
