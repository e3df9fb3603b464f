/*
 * Builds two guest documents, one grouped by party and one by role, and the contact subreport used
 * by the second. The constructors lay out the sections and leave empty SubReport controls;
 * reportStart() then puts one subreport object into each control, and the Format handlers hand
 * that object the key of the current party or guest. The handlers use the subreport pointers
 * without testing them, so reportStart() has to run before any section is formatted.
 */
#include "rptMenuSelections.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "MenuAndRoleQueries.h"
#include "PartyStatsQueries.h"
#include "rptPartyStats.h"

namespace tavrin::reports {

using namespace kit;

namespace {
// These objects are constructed during static initialization, each passing on a document name and
// a factory; the name has to match what callers ask for.
const DocumentRegistration menus("rptMenuSelections", [] { return std::make_unique<rptMenuSelections>(); });
const DocumentRegistration roles("rptWeddingParty", [] { return std::make_unique<rptWeddingParty>(); });
} // namespace

rptMenuSelections::rptMenuSelections()
{
    pageHeader().Height = 870;
    lblReportName.Width = 10710, lblReportName.Height = 360;
    lblCriteria.Left = 0, lblCriteria.Width = 10710, lblCriteria.Height = 360;

    // Grouping on PartyID gives each party its own heading, even when two parties share a date or
    // a host.
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    h.Height = 1605;
    h.RepeatHeading = false;
    h.FullWidth = true;
    caption(h, QStringLiteral("lblParties_GivenBy"), QStringLiteral("Given By:"), 180, 195, 1080, 300, HAlign::Right);
    field(h, QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 1260, 195, 3420, 300, 9);
    caption(h, QStringLiteral("lblParties_Date"), QStringLiteral("Date:"), 4755, 195, 645, 300, HAlign::Right);
    txtDate_ = &field(h, QStringLiteral("txtDate"), QStringLiteral("Date"), 5400, 180, 2070, 300, 9);
    caption(h, QStringLiteral("lblAdults"), QStringLiteral("# Adults:"), 7560, 180, 1320, 300, HAlign::Right);
    // No column is bound to this field or to the other two counts; formatPartyHeader() fills them
    // from separate queries.
    txtAdults_ = &field(h, QStringLiteral("txtAdults"), QString(), 8910, 180, 1140, 300, 9, HAlign::Right);
    caption(h, QStringLiteral("lblParties_Address"), QStringLiteral("Location:"), 165, 540, 1080, 300, HAlign::Right);
    txtAddress_ = &field(h, QStringLiteral("txtAddress"), QStringLiteral("Address"), 1260, 540, 3420, 300, 9);
    txtAddress_->CanGrow = true;
    caption(h, QStringLiteral("lblParties_Time"), QStringLiteral("Time:"), 4770, 540, 630, 300, HAlign::Right);
    txtTime_ = &field(h, QStringLiteral("txtTime"), QStringLiteral("Time"), 5400, 540, 2070, 300, 9);
    caption(h, QStringLiteral("lblChildren"), QStringLiteral("# Children:"), 7560, 540, 1320, 300, HAlign::Right);
    txtChildren_ = &field(h, QStringLiteral("txtChildren"), QString(), 8910, 540, 1140, 300, 9, HAlign::Right);
    caption(h, QStringLiteral("Label7"), QStringLiteral("Meal Selection Summary:"), 180, 900, 2790, 270, HAlign::Centre);
    caption(h, QStringLiteral("Label6"), QStringLiteral("Food Service Style:"), 3150, 900, 2250, 270, HAlign::Right);
    field(h, QStringLiteral("txtFoodService"), QStringLiteral("FoodService"), 5400, 900, 2070, 270, 9);
    caption(h, QStringLiteral("lblNumInvitees"), QStringLiteral("# Invitees:"), 7560, 900, 1320, 300, HAlign::Right);
    txtNumInvitees_ = &field(h, QStringLiteral("txtNumInvitees"), QString(), 8910, 900, 1140, 300, 9, HAlign::Right);
    srptSummary_ = &place<SubReport>(h, QStringLiteral("srptSummary"), 180, 1260, 2790, 270);
    caption(h, QStringLiteral("lblParties_Notes"), QStringLiteral("Notes:"), 4230, 1260, 1170, 270, HAlign::Right);
    field(h, QStringLiteral("txtPNotes"), QStringLiteral("Notes"), 5400, 1260, 5040, 270, 9).CanGrow = true;
    h.Format = [this] { formatPartyHeader(); };

    Section& captions = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    captions.Height = 450;
    caption(captions, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 75, 90, 2820, 255);
    caption(captions, QStringLiteral("lblMenu"), QStringLiteral("Menu Selection"), 2970, 90, 2070, 255, HAlign::Centre);

    Section& d = report().Detail();
    d.Height = 345;
    // Two columns of 5355 make 10710, the width given to the report name and criteria above.
    d.ColumnCount = 2;
    d.ColumnWidth = 5355;
    txtName_ = &field(d, QStringLiteral("txtName"), QString(), 90, 0, 2790, 270, 9);
    field(d, QStringLiteral("txtMenuSelections"), QStringLiteral("MenuItem"), 2955, 0, 2085, 270, 9, HAlign::Right);
    // The name is put together from four columns, so it cannot be bound to a single one and is set
    // for each guest here.
    d.Format = [this] {
        if (!report().rows().isEmpty()) txtName_->Text = nameOf(report(), {"GTitle", "GFName", "GLName", "GSuffix"});
    };
}

SqlStatement rptMenuSelections::query() const { return MenuAndRoleQueries::menuSelections(SQLWhere); }

// The formats are copied here and not in the constructor, because a caller can set them only once
// the object exists. One summary object is created for the whole run and given a new PartyID at
// each party heading.
void rptMenuSelections::reportStart()
{
    txtDate_->OutputFormat = DateFormat;
    txtTime_->OutputFormat = TimeFormat;
    summary_ = placeSubreport<srptMenuSelectionsSummary>(*srptSummary_, report().ConnectionString);
}

// Runs once the row fields belong to the party being headed. It replaces the bound Address text
// with the composed location, keeps the PartyID, and runs three count queries with it.
void rptMenuSelections::formatPartyHeader()
{
    if (!report().rows().isEmpty()) {
        txtAddress_->Text = partyLocation(report());
        partyId_ = report().Fields(QStringLiteral("PartyID")).toLongLong();
        using Guests = PartyStatsQueries::Guests;
        txtNumInvitees_->Text = scalarText(MenuAndRoleQueries::attendingInvitees(partyId_));
        // The last argument picks attending guests; rptPartyStats passes false to the same query
        // for everyone invited.
        txtAdults_->Text = scalarText(PartyStatsQueries::guests(partyId_, Guests::Adults, true));
        txtChildren_->Text = scalarText(PartyStatsQueries::guests(partyId_, Guests::Children, true));
    }
    // Outside the test for rows, so the summary is given an id even for an empty report: partyId_
    // is then still its initial 0.
    summary_->setMember(QStringLiteral("PartyID"), partyId_);
}

// Its rows depend on GuestID alone, which rptWeddingParty sets by name for each guest; the name
// bound here and the one used there must stay the same.
srptIndividualContact::srptIndividualContact()
{
    addTextMember(QStringLiteral("SQLWhere"), SQLWhere);
    addTextMember(QStringLiteral("SQLOrderBy"), SQLOrderBy);
    addLongMember(QStringLiteral("GuestID"), GuestID);
    report().Detail().Height = 345;
    field(report().Detail(), QStringLiteral("txtContact"), QStringLiteral("Contact"), 0, 0, 4320, 270, 8.5);
}

SqlStatement srptIndividualContact::query() const { return MenuAndRoleQueries::individualContacts(GuestID); }

// The title goes in the report header here, so the page header is closed to zero height. Guests
// are grouped by RoleName, and each one takes a cell of a two-column detail holding the address
// label, the phone and the contact subreport.
rptWeddingParty::rptWeddingParty() : FramedReport(TitlePlace::ReportHeader, QStringLiteral("imgLogo"))
{
    report().sectionNamed(QStringLiteral("ReportHeader")).Height = 855;
    lblReportName.Width = lblCriteria.Width = 9450;
    lblReportName.Height = 360;
    pageHeader().Height = 0;
    setDatePrintedOnPageHeader(true);

    Section& role = report().addGroup(QStringLiteral("ghNameChar"), QStringLiteral("gfNameChar"), QStringLiteral("RoleName"));
    role.Height = 585;
    role.BackColor = QColor(128, 128, 128);
    field(role, QStringLiteral("txtNameChar"), QStringLiteral("RoleName"), 90, 90, 4680, 450, 18).ForeColor = Qt::white;

    Section& d = report().Detail();
    d.Height = 1110;
    d.ColumnCount = 2;
    d.ColumnWidth = 4770;
    txtLabel_ = &field(d, QStringLiteral("txtLabel"), QString(), 90, 90, 4590, 270);
    txtLabel_->CanGrow = true;
    caption(d, QStringLiteral("lblPhone"), QStringLiteral("Home Phone:"), 90, 450, 1170, 270, HAlign::Left, 8.5);
    field(d, QStringLiteral("txtPhone"), QStringLiteral("HPhone"), 1260, 450, 3420, 270, 8.5);
    subReport_ = &place<SubReport>(d, QStringLiteral("subReport"), 120, 780, 4545, 255);
    rule(d, QStringLiteral("Line2"), 0, 1080, 4680, 1080);
    d.Format = [this] {
        // Without rows there is neither an address to compose nor a GuestID to pass on, so the
        // contact subreport keeps the id it had.
        if (report().rows().isEmpty()) return;
        const ActiveReport& r = report();
        txtLabel_->Text = nameAndAddress(nameOf(r, {"GTitle", "GFName", "GLName", "GSuffix"}), textOf(r.Fields(QStringLiteral("Address"))),
                                         textOf(r.Fields(QStringLiteral("City"))), textOf(r.Fields(QStringLiteral("State"))),
                                         textOf(r.Fields(QStringLiteral("PostalCode"))), textOf(r.Fields(QStringLiteral("Country"))));
        // The same subreport object serves every guest, so it must get the new id at each detail,
        // or it would list the contacts of the guest before.
        contacts_->setMember(QStringLiteral("GuestID"), r.Fields(QStringLiteral("GuestID")));
    };
}

// Builds the text from the inside out, adding a line break only between parts that exist, so a
// missing part leaves no blank line. "Ann Lee", "12 Elm St", "Salem", "OR" and "97301" give three
// lines, the last "Salem, OR  97301".
QString rptWeddingParty::nameAndAddress(const QString& name, const QString& address, const QString& city, const QString& state,
                                        const QString& postalCode, const QString& country)
{
    const QString street = address.trimmed();
    QString cityLine;
    // The outer trim removes the two spaces when the state or the postal code is absent: a postal
    // code alone gives "97301", a state alone "OR".
    if (!city.trimmed().isEmpty() || !state.trimmed().isEmpty() || !postalCode.trimmed().isEmpty())
        cityLine = ((city.trimmed().isEmpty() ? QString() : city.trimmed() + QStringLiteral(", ")) + state.trimmed()
                    + QStringLiteral("  ") + postalCode.trimmed())
                       .trimmed();
    // The country becomes the whole of cityLine when there is no city line, so no empty line comes
    // before it.
    if (!country.trimmed().isEmpty()) cityLine = cityLine.isEmpty() ? country : cityLine + QLatin1Char('\n') + country;
    const QString whole = street.isEmpty() ? cityLine : street + (cityLine.isEmpty() ? QString() : QLatin1Char('\n') + cityLine);
    // With no address at all the name stands alone, without a trailing line break.
    return whole.isEmpty() ? name : name + QLatin1Char('\n') + whole;
}

SqlStatement rptWeddingParty::query() const { return MenuAndRoleQueries::guestsWithRoles(SQLWhere); }

void rptWeddingParty::reportStart() { contacts_ = placeSubreport<srptIndividualContact>(*subReport_, report().ConnectionString); }

} // namespace tavrin::reports
