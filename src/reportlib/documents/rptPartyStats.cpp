/*
 * Prints a statistics block for each party, together with the two small subreports that summarise
 * guest categories and meals. The party heading stores the PartyID in partyId_, and the counts,
 * the summaries and the totals that follow all query with that stored id instead of reading the
 * row again. The sections therefore have to be formatted in their laid-out order, heading first.
 * Most figures come from separate queries run inside the Format handlers, not from the rows of the
 * main query.
 */
#include "rptPartyStats.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "PartyStatsQueries.h"

namespace tavrin::reports {

using namespace kit;
using Guests = PartyStatsQueries::Guests;

namespace {
const DocumentRegistration rptPartyStatsRegistration("rptPartyStats", [] { return std::make_unique<rptPartyStats>(); });
}

// One class serves both the invited and the attending summary; the Attending member, set by name
// from attachSummaries(), decides which guests the query counts.
srptGuestCtgrySummary::srptGuestCtgrySummary()
{
    addTextMember(QStringLiteral("SQLWhere"), SQLWhere);
    addTextMember(QStringLiteral("SQLOrderBy"), SQLOrderBy);
    addLongMember(QStringLiteral("PartyID"), PartyID);
    addBoolMember(QStringLiteral("Attending"), Attending);
    Section& d = report().Detail();
    d.Height = 390;
    Field& category = field(d, QStringLiteral("txtGCategory"), QStringLiteral("Category"), 60, 60, 2280, 240, 8.5);
    field(d, QStringLiteral("txtGCount"), QStringLiteral("CountOfCategory"), 2460, 60, 900, 240, 8.5);
    // The capture refers to the field itself, not to a local of the constructor, so it stays valid
    // after the constructor returns for as long as the report keeps the field.
    d.Format = [&category] {
        if (category.Text.isEmpty()) category.Text = QStringLiteral("(Not Categorized)");
    };
}

SqlStatement srptGuestCtgrySummary::query() const { return PartyStatsQueries::categorySummary(PartyID, Attending); }

// Also placed by rptMenuSelections, so a change to its fields, or to the PartyID name it is driven
// by, shows in both documents.
srptMenuSelectionsSummary::srptMenuSelectionsSummary()
{
    addTextMember(QStringLiteral("SQLWhere"), SQLWhere);
    addTextMember(QStringLiteral("SQLOrderBy"), SQLOrderBy);
    addLongMember(QStringLiteral("PartyID"), PartyID);
    Section& d = report().Detail();
    d.Height = 270;
    field(d, QStringLiteral("txtMeal"), QStringLiteral("MenuItem"), 180, 0, 1980, 270, 8.5);
    field(d, QStringLiteral("txtCount"), QStringLiteral("CountOfMenu"), 2340, 0, 810, 270, 8.5);
}

SqlStatement srptMenuSelectionsSummary::query() const { return PartyStatsQueries::mealSummary(PartyID); }

// Lays out four bands: the party heading, the counts, the detail with three subreports side by
// side, and the totals beneath them. Fields that a handler fills later are kept as pointers; the
// others need only their bound column.
rptPartyStats::rptPartyStats()
{
    pageHeader().Height = 795;
    lblReportName.Height = 360;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    h.Height = 1515;
    h.RepeatHeading = false;
    // Places a right-aligned caption and its bound field at one height, and returns the field so
    // that a caller can keep its address or let it grow. It holds a reference to the local h, so
    // it is for use inside the constructor only; the stored handlers capture this instead.
    auto pair = [&h](const char* label, const char* text, const char* fieldName, const char* column, int lx, int ly, int lw, int fx,
                     int fy, int fw, int height = 300) -> Field& {
        caption(h, QLatin1String(label), QLatin1String(text), lx, ly, lw, height, HAlign::Right);
        return field(h, QLatin1String(fieldName), QLatin1String(column), fx, fy, fw, height, 9);
    };
    pair("lblParties_GivenBy", "Given By:", "txtGivenBy", "GivenBy", 180, 195, 990, 1260, 195, 3870);
    txtDate_ = &pair("lblParties_Date", "Date:", "txtDate", "Date", 5295, 195, 645, 5925, 195, 1005);
    pair("lblStyle", "Style:", "txtStyle", "Style", 7005, 195, 810, 7860, 195, 2745);
    // The binding to Address is only a start: formatPartyHeader() overwrites the text with the
    // composed location.
    txtAddress_ = &pair("lblParties_Address", "Location:", "txtAddress", "Address", 165, 540, 990, 1260, 540, 3870);
    txtAddress_->CanGrow = true;
    txtTime_ = &pair("lblParties_Time", "Time:", "txtTime", "Time", 5310, 540, 630, 5940, 540, 990);
    pair("lblTheme", "Theme:", "txtTheme", "Theme", 7005, 540, 810, 7860, 540, 2745);
    pair("lblColors", "Colors:", "txtColors", "Colors", 7005, 825, 810, 7860, 825, 2745, 270);
    pair("lblParties_Notes", "Notes:", "txtPNotes", "Notes", 180, 1125, 990, 1245, 1125, 4425).CanGrow = true;
    pair("Label6", "Food Service Style:", "txtFoodService", "FoodService", 5850, 1125, 1980, 7860, 1125, 2745);
    h.Format = [this] { formatPartyHeader(); };

    // No grouping field is given: the group exists to put the counts and column headings above the
    // detail and, through gfDetail, the totals below it.
    Section& counts = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    counts.Height = 1176;
    caption(counts, QStringLiteral("lblInvitations"), QStringLiteral("Invitations"), 180, 0, 3420, 270, HAlign::Centre);
    caption(counts, QStringLiteral("lblRSVPs"), QStringLiteral("RSVPs"), 3780, 0, 3600, 270, HAlign::Centre);
    caption(counts, QStringLiteral("lblMenu"), QStringLiteral("Meals"), 7560, 0, 3150, 270, HAlign::Centre);
    caption(counts, QStringLiteral("lblNumInvitations"), QStringLiteral("# Invitations Sent:"), 135, 420, 1800, 270, HAlign::Left, 9);
    txtNumInvitations_ = &field(counts, QStringLiteral("txtNumInvitations"), QString(), 2100, 420, 1440, 270, 9);
    caption(counts, QStringLiteral("lblNumRSVPs"), QStringLiteral("# RSVPs Received:"), 3765, 420, 1890, 270, HAlign::Right, 9);
    txtNumRSVPs_ = &field(counts, QStringLiteral("txtNumRSVPs"), QString(), 5715, 420, 1440, 270, 9);
    CheckBox& required = place<CheckBox>(counts, QStringLiteral("chkMenuSelectionRqd"), 7656, 420, 2988, 276);
    required.Caption = QStringLiteral("Menu Selection Required");
    required.DataField = QStringLiteral("MenuSelectionRequired");
    caption(counts, QStringLiteral("Label7"), QStringLiteral("Invited Guests' Category Summary"), 210, 720, 3375, 330, HAlign::Centre, 9);
    caption(counts, QStringLiteral("Label8"), QStringLiteral("Attending Guests' Category Summary"), 3780, 720, 3612, 336, HAlign::Centre, 9);
    caption(counts, QStringLiteral("lblMenuSelection"), QStringLiteral("Meal Selection Summary"), 7560, 720, 3150, 360, HAlign::Centre, 9);
    counts.Format = [this] { formatCounts(); };

    Section& d = report().Detail();
    d.Height = 330;
    // The controls stay empty until attachSummaries() fills them.
    srptInvitedSummary_ = &place<SubReport>(d, QStringLiteral("srptInvitedSummary"), 165, 30, 3450, 270);
    srptAttendingSummary_ = &place<SubReport>(d, QStringLiteral("srptAttendingSummary"), 3780, 36, 3588, 276);
    srptMealSummary_ = &place<SubReport>(d, QStringLiteral("srptMealSummary"), 7665, 15, 2970, 270);
    d.Format = [this] { attachSummaries(); };

    Section& totals = report().sectionNamed(QStringLiteral("gfDetail"));
    totals.Height = 1170;
    // Like pair above, but the field is bound to no column, since formatTotals() writes every one
    // of these texts.
    auto total = [&totals](const char* label, const char* text, const char* fieldName, int lx, int ly, int lw, int fx, int fy,
                           bool bold = false) -> Field& {
        caption(totals, QLatin1String(label), QLatin1String(text), lx, ly, lw, 270, HAlign::Left, 11.5, bold);
        return field(totals, QLatin1String(fieldName), QString(), fx, fy, 1200, 270, 10, HAlign::Right);
    };
    txtIAdults_ = &total("lblAdults", "# Adults:", "txtIAdults", 240, 165, 1515, 1755, 165);
    txtIChildren_ = &total("lblChildren", "# Children:", "txtIChildren", 195, 435, 1575, 1755, 435);
    txtITtl_ = &total("lblTtlInvitees", "Total:", "txtITtl", 315, 750, 1440, 1755, 750, true);
    txtAAdults_ = &total("lblAAdults", "# Adults:", "txtAAdults", 3975, 180, 1440, 5415, 180);
    txtAChildren_ = &total("lblAChildren", "# Children:", "txtAChildren", 3975, 450, 1440, 5415, 450);
    txtATtl_ = &total("lblATtl", "Total:", "txtATtl", 3975, 765, 1440, 5415, 765, true);
    txtMTtl_ = &total("lblMTtl", "Total:", "txtMTtl", 7815, 195, 1440, 9300, 195, true);
    totals.Format = [this] { formatTotals(); };
}

SqlStatement rptPartyStats::query() const { return PartyStatsQueries::parties(SQLWhere); }

// The display formats are members that can be set after construction, so they are passed to the
// fields when the run starts.
void rptPartyStats::reportStart()
{
    txtDate_->OutputFormat = DateFormat;
    txtTime_->OutputFormat = TimeFormat;
}

// Sets partyId_ for every later section of the party. With no rows it returns early and the id
// stays at its initial 0, which attachSummaries() and formatTotals() then use, as they do not test
// for rows.
void rptPartyStats::formatPartyHeader()
{
    if (report().rows().isEmpty()) return;
    txtAddress_->Text = partyLocation(report());
    partyId_ = report().Fields(QStringLiteral("PartyID")).toLongLong();
}

void rptPartyStats::formatCounts()
{
    if (report().rows().isEmpty()) return;
    // The flag separates the two household counts: false for invitations sent, true for replies
    // received.
    txtNumInvitations_->Text = scalarText(PartyStatsQueries::households(partyId_, false));
    txtNumRSVPs_->Text = scalarText(PartyStatsQueries::households(partyId_, true));
}

// New summaries for each party's detail.
void rptPartyStats::attachSummaries()
{
    const QString connection = report().ConnectionString;
    // Pairs each control with its Attending value, so both category summaries go through the same
    // steps and differ only in that flag.
    for (const auto& [control, attending] : {std::pair{srptInvitedSummary_, false}, std::pair{srptAttendingSummary_, true}}) {
        // A fresh object is made each time and no member keeps it, unlike the single summary that
        // rptMenuSelections reuses for all its parties.
        auto summary = placeSubreport<srptGuestCtgrySummary>(*control, connection);
        summary->setMember(QStringLiteral("PartyID"), partyId_);
        summary->setMember(QStringLiteral("Attending"), attending);
    }
    placeSubreport<srptMenuSelectionsSummary>(*srptMealSummary_, connection)->setMember(QStringLiteral("PartyID"), partyId_);
}

// Prints each count and adds up the printed figures, so a total always agrees with the two lines
// above it: 40 adults and 12 children give 52.
void rptPartyStats::formatTotals()
{
    auto count = [this](Field* f, const SqlStatement& s) {
        f->Text = scalarText(s);
        // toLongLong() gives 0 for text that is not a plain number, so an empty result adds
        // nothing; a thousands separator in the text would also turn the count into 0.
        return f->Text.toLongLong();
    };
    // The order in which the two calls run does not matter, as each writes a field of its own.
    const qint64 invited = count(txtIAdults_, PartyStatsQueries::guests(partyId_, Guests::Adults, false))
                         + count(txtIChildren_, PartyStatsQueries::guests(partyId_, Guests::Children, false));
    const qint64 attending = count(txtAAdults_, PartyStatsQueries::guests(partyId_, Guests::Adults, true))
                           + count(txtAChildren_, PartyStatsQueries::guests(partyId_, Guests::Children, true));
    // Called only to fill the field; the number it returns is not needed, because the meals have a
    // single total.
    count(txtMTtl_, PartyStatsQueries::mealChoices(partyId_));
    txtITtl_->Text = QString::number(invited);
    txtATtl_->Text = QString::number(attending);
}

} // namespace tavrin::reports
