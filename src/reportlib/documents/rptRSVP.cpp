/*
 * Builds two RSVP reports on a common base, and the subreport that one of them embeds. The base
 * constructor lays out a party header grouped on PartyID, and its handler looks up the party's
 * counts and remembers the party's id. The one-line report then queries the members of each
 * household and folds them into a single text field. The detailed report prints a line per row and
 * hands that row's household and party to one subreport object, which lists the remaining members.
 * The display formats, and the subreport itself, are put in place at report start.
 */
#include "rptRSVP.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "RsvpQueries.h"

namespace tavrin::reports {

using namespace kit;

namespace {
// These constants are not read again: constructing them is what enters both reports in the
// catalogue under their names.
const DocumentRegistration oneLine("rptRSVP", [] { return std::make_unique<rptRSVP>(); });
const DocumentRegistration detailed("rptRSVPDetail", [] { return std::make_unique<rptRSVPDetail>(); });
} // namespace

// As the base constructor it runs before those of the derived reports, so the PartyID group is
// added ahead of their caption and household groups. Fields given an empty QString() here have no
// data column; formatPartyHeader() writes their text.
RsvpReport::RsvpReport(Variant variant)
{
    const bool one = variant == Variant::OneLine;
    pageHeader().Height = one ? 780 : 810;
    lblReportName.Height = 360;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    h.Height = one ? 1635 : 1590;
    h.RepeatHeading = false;
    // The two layouts differ in where the counts stand, and the date field ends where their
    // captions begin: 6870 - 5565 = 1305 twips wide in the one-line report, 6705 - 5565 = 1140 in
    // the detailed one.
    const int countCaption = one ? 6870 : 6705, countValue = one ? 8790 : 8610;
    caption(h, QStringLiteral("lblParties_GivenBy"), QStringLiteral("Given By:"), 180, 195, 990, 300, HAlign::Right);
    field(h, QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 1260, 195, one ? 3540 : 3528, 300, 9);
    caption(h, QStringLiteral("lblParties_Date"), QStringLiteral("Date:"), 4935, 195, 645, 300, HAlign::Right);
    // The date takes the room up to the counts' captions: a month's name is wider than 1005 twips.
    txtDate_ = &field(h, QStringLiteral("txtDate"), QStringLiteral("Date"), 5565, 195, countCaption - 5565, 300, 9);
    caption(h, QStringLiteral("lblNumInvitations"), QStringLiteral("# Invitations:"), countCaption, 195, 1890, 300, HAlign::Right);
    txtNumInvitations_ = &field(h, QStringLiteral("txtNumInvitations"), QString(), countValue, 195, 1440, 300, 9, HAlign::Right);
    caption(h, QStringLiteral("lblParties_Address"), QStringLiteral("Location:"), 165, 540, 990, 300, HAlign::Right);
    txtAddress_ = &field(h, QStringLiteral("txtAddress"), QStringLiteral("Address"), 1260, 540, one ? 3525 : 3528, 300, 9);
    txtAddress_->CanGrow = true;
    caption(h, QStringLiteral("lblParties_Time"), QStringLiteral("Time:"), 4950, 540, 630, 300, HAlign::Right);
    txtTime_ = &field(h, QStringLiteral("txtTime"), QStringLiteral("Time"), 5580, 540, 990, 300, 9);
    caption(h, QStringLiteral("lblNumRSVPs"), QStringLiteral("# RSVPs:"), countCaption, 540, 1890, 300, HAlign::Right);
    txtRSVPs_ = &field(h, QStringLiteral("txtRSVPs"), QString(), countValue, 540, 1440, 300, 8.5, HAlign::Right);
    caption(h, QStringLiteral("lblChildren"), QStringLiteral("# Invitees:"), countCaption, one ? 900 : 855, 1890, 300, HAlign::Right);
    txtInvitees_ = &field(h, QStringLiteral("txtInvitees"), QString(), countValue, one ? 900 : 855, 1440, 300, 9, HAlign::Right);
    caption(h, QStringLiteral("lblParties_Notes"), QStringLiteral("Notes:"), 180, one ? 900 : 1170, one ? 630 : 990, 300,
            one ? HAlign::Left : HAlign::Right);
    field(h, QStringLiteral("txtPNotes"), QStringLiteral("Notes"), one ? 1245 : 1260, one ? 945 : 1170, one ? 5340 : 5310,
          one ? 585 : 300, 9).CanGrow = true;
    caption(h, QStringLiteral("lblAttendees"), QStringLiteral("# Attendees:"), countCaption, one ? 1260 : 1170, 1890, 300, HAlign::Right);
    txtAttendees_ = &field(h, QStringLiteral("txtAttendees"), QString(), one ? 8790 : 8625, one ? 1260 : 1170, 1440, 300, 9, HAlign::Right);
    h.Format = [this] { formatPartyHeader(); };
}

// The formats are applied at report start because the constructor is too early to see values set
// on the finished object. An override must call this one, or the party's date and time lose their
// formats.
void RsvpReport::reportStart()
{
    txtDate_->OutputFormat = DateFormat;
    txtTime_->OutputFormat = TimeFormat;
}

void RsvpReport::formatPartyHeader()
{
    // With no rows there is no party to read, so the header keeps its captions and the counts stay
    // blank.
    if (report().rows().isEmpty()) return;
    txtAddress_->Text = partyLocation(report());
    // Kept in a member because rptRSVP::formatHousehold() needs it later to ask for a household's
    // members at this party. The party header must therefore be formatted before the households
    // under it.
    partyId_ = report().Fields(QStringLiteral("PartyID")).toLongLong();
    using Count = RsvpQueries::Count;
    // Each count is a separate query, run again for every party header formatted. All four take
    // SQLWhere, so they follow the same condition as the rows listed below.
    txtNumInvitations_->Text = scalarText(RsvpQueries::partyCount(SQLWhere, partyId_, Count::Invitations));
    txtInvitees_->Text = scalarText(RsvpQueries::partyCount(SQLWhere, partyId_, Count::Invitees));
    txtAttendees_->Text = scalarText(RsvpQueries::partyCount(SQLWhere, partyId_, Count::Attendees));
    txtRSVPs_->Text = scalarText(RsvpQueries::partyCount(SQLWhere, partyId_, Count::RSVPs));
}

rptRSVP::rptRSVP() : RsvpReport(Variant::OneLine)
{
    // This group has no field to break on; it is there to put the column captions above the
    // household lines.
    Section& captions = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    captions.Height = 720;
    caption(captions, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 105, 360, 3150, 255);
    caption(captions, QStringLiteral("lblRSVPd"), QStringLiteral("RSVPd"), 3405, 315, 1095, 300, HAlign::Centre);
    caption(captions, QStringLiteral("lblRSVPttl"), QStringLiteral("# Attending"), 4590, 60, 1050, 555, HAlign::Centre);
    caption(captions, QStringLiteral("lblRSVPNote"), QStringLiteral("RSVP Note"), 5730, 360, 2700, 255, HAlign::Centre);
    caption(captions, QStringLiteral("lblCategory"), QStringLiteral("Category"), 8535, 345, 2190, 270, HAlign::Centre);

    Section& d = report().Detail();
    d.Height = 390;
    // Names and number have no data column, since both are worked out from a second query in
    // formatHousehold(). The names field may grow, as a household with several family names takes
    // several lines.
    txtNames_ = &field(d, QStringLiteral("txtNames"), QString(), 0, 90, 3240, 255, 9);
    txtNames_->CanGrow = true;
    hiddenField(d, QStringLiteral("txtGroupID"), QStringLiteral("GroupID"), 1260, 90);
    place<CheckBox>(d, QStringLiteral("chkRSVP"), 3675, 90, 375, 255).DataField = QStringLiteral("RSVPd");
    txtNumber_ = &field(d, QStringLiteral("txtNumber"), QString(), 4680, 90, 810, 255, 8.5, HAlign::Centre);
    field(d, QStringLiteral("txtRSVPNote"), QStringLiteral("RSVPNote"), 5685, 90, 2700, 255, 8.5).CanGrow = true;
    field(d, QStringLiteral("txtCategory"), QStringLiteral("Category"), 8550, 90, 2145, 255, 9, HAlign::Centre);
    d.Format = [this] { formatHousehold(); };
}

SqlStatement rptRSVP::query() const { return RsvpQueries::oneLine(SQLWhere); }

// Each family name of the household on its own line: "Lee: Ann, Bob".
void rptRSVP::formatHousehold()
{
    if (report().rows().isEmpty()) return;
    // One extra query per household. It depends on partyId_ as left by the party header, while the
    // household comes from the current row.
    const RowSet members = rowsOf(RsvpQueries::householdMembers(report().Fields(QStringLiteral("GroupID")).toLongLong(), partyId_));
    QStringList lines;
    QString family;
    int attending = 0;
    for (int i = 0; i < members.rowCount(); ++i) {
        const QString last = textOf(members.value(i, QStringLiteral("GLName")));
        const QString first = textOf(members.value(i, QStringLiteral("GFName")));
        // The test on i is needed because family starts empty: a first member without a last name
        // would otherwise match it and reach lines.last() on an empty list. Only neighbouring rows
        // are joined, so Lee Ann, Lee Bob, Ray Cy gives "Lee: Ann, Bob" and "Ray: Cy", but Lee,
        // Ray, Lee gives three lines.
        if (i == 0 || last != family) {
            lines << last + QStringLiteral(": ") + first;
            family = last;
        } else {
            lines.last() += QStringLiteral(", ") + first;
        }
        // Any non-zero value counts as attending; a null converts to 0 and is left out, as a
        // refusal is.
        if (members.value(i, QStringLiteral("Attending")).toLongLong() != 0) ++attending;
    }
    // A household for which the query finds no members gets an empty name field and the number 0.
    txtNames_->Text = lines.join(QLatin1Char('\n'));
    txtNumber_->Text = QString::number(attending);
}

// The members are registered by name so that the enclosing report can set them with setMember().
// The names must match the strings used in rptRSVPDetail, which passes SQLWhere once and the two
// ids for each row.
srptRSVPDetail::srptRSVPDetail()
{
    addTextMember(QStringLiteral("SQLWhere"), SQLWhere);
    addTextMember(QStringLiteral("SQLOrderBy"), SQLOrderBy);
    addLongMember(QStringLiteral("GroupID"), GroupID);
    addLongMember(QStringLiteral("PartyID"), PartyID);
    Section& d = report().Detail();
    d.Height = 330;
    CheckBox& tick = place<CheckBox>(d, QStringLiteral("chkAttending"), 63, 45, 3864, 252);
    tick.DataField = QStringLiteral("Attending");
    tick.Font.setPointSize(8);
    // Capturing tick by reference stays valid after the constructor returns, because it refers to
    // the box placed in the section and not to a local object.
    d.Format = [this, &tick] {
        if (!report().rows().isEmpty()) tick.Caption = nameOf(report(), {"GTitle", "GFName", "GLName", "GSuffix"});
    };
}

SqlStatement srptRSVPDetail::query() const { return RsvpQueries::otherMembers(SQLWhere, GroupID, PartyID); }

// Nests the sections from the outside in: the party from the base class, a group for the captions,
// a group per household, then the detail line with its subreport.
rptRSVPDetail::rptRSVPDetail() : RsvpReport(Variant::Detailed)
{
    Section& captions = report().addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    captions.Height = 450;
    caption(captions, QStringLiteral("lblGuest"), QStringLiteral("Last Name"), 90, 90, 2025, 255);
    caption(captions, QStringLiteral("lblRSVPd"), QStringLiteral("RSVPd"), 2250, 90, 1095, 255, HAlign::Centre);
    caption(captions, QStringLiteral("lblTravel"), QStringLiteral("RSVP Note / Attendance"), 3420, 90, 4680, 255, HAlign::Centre);
    caption(captions, QStringLiteral("lblCategory"), QStringLiteral("Category"), 8190, 90, 2430, 270, HAlign::Centre);
    report().sectionNamed(QStringLiteral("GroupFooter1")).Height = 360;

    // Breaking on GroupID prints the reply, note and category once per household, however many
    // detail rows it has. Rows of one household have to arrive together, or its line would be
    // repeated.
    Section& household = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("GroupID"));
    household.Height = 285;
    txtLName_ = &field(household, QStringLiteral("txtLName"), QString(), 90, 0, 2115, 255, 8.5);
    place<CheckBox>(household, QStringLiteral("chkRSVP"), 2745, 0, 375, 285).DataField = QStringLiteral("RSVPd");
    field(household, QStringLiteral("txtGNote"), QStringLiteral("RSVPNote"), 3420, 0, 4680, 270, 8.5).CanGrow = true;
    field(household, QStringLiteral("txtCategory"), QStringLiteral("Category"), 8190, 0, 2430, 255, 9, HAlign::Centre);
    household.Format = [this] { txtLName_->Text = nameOf(report(), {"GLName", "GSuffix"}); };

    Section& d = report().Detail();
    d.Height = 588;
    chkAttendeesName_ = &place<CheckBox>(d, QStringLiteral("chkAttendeesName"), 3420, 0, 4680, 270);
    chkAttendeesName_->DataField = QStringLiteral("Attending");
    chkAttendeesName_->Font.setPointSizeF(8.5);
    // Only the frame is placed here; reportStart() puts the report into it, once the connection
    // string is needed.
    srptMembers_ = &place<SubReport>(d, QStringLiteral("srptMembers"), 3360, 252, 4704, 252);
    d.Format = [this] {
        if (report().rows().isEmpty()) return;
        chkAttendeesName_->Caption = nameOf(report(), {"GTitle", "GFName", "GLName", "GSuffix"});
        // The same subreport object serves every row, so both ids must be set again each time, or
        // it would list the members of the previous household.
        members_->setMember(QStringLiteral("GroupID"), report().Fields(QStringLiteral("GroupID")));
        members_->setMember(QStringLiteral("PartyID"), report().Fields(QStringLiteral("PartyID")));
    };
}

void rptRSVPDetail::reportStart()
{
    // The base version comes first to set the date and time formats of the party header.
    RsvpReport::reportStart();
    members_ = placeSubreport<srptRSVPDetail>(*srptMembers_, report().ConnectionString);
    // The caller's condition is the same for the whole run, so it is passed once here, unlike the
    // ids that change with each row.
    members_->setMember(QStringLiteral("SQLWhere"), SQLWhere);
}

SqlStatement rptRSVPDetail::query() const { return RsvpQueries::detailed(SQLWhere, SQLOrderBy); }

} // namespace tavrin::reports
