/*
 * Lays out a guest list grouped by party and fills in the values that the main query does not bind
 * to a field. The constructor builds the bands and hooks two Format handlers: one for the party
 * header, one for the household line. The party handler stores the party's id in partyId_, and the
 * household handler and the e-mail lookup read it, so a party's header has to be formatted before
 * its households. Head counts and e-mails come from separate queries run while the bands are
 * formatted.
 */
#include "rptGuestList.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "GuestListQueries.h"

namespace tavrin::reports {

using namespace kit;

namespace {
// A namespace-scope object, so the name is registered during static initialisation; the lambda
// makes a new report on each call.
const DocumentRegistration rptGuestListRegistration("rptGuestList", [] { return std::make_unique<rptGuestList>(); });
}

rptGuestList::rptGuestList()
{
    // DisplayNotes starts out false, so household notes stay hidden unless the caller sets this
    // member.
    addBoolMember(QStringLiteral("DisplayNotes"), DisplayNotes);
    pageHeader().Height = 810;
    lblReportName.Height = 360;

    Section& party = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    party.Height = 1725;
    party.RepeatHeading = false;
    hiddenField(party, QStringLiteral("txtPartyID"), QStringLiteral("PartyID"), 180, 90);
    caption(party, QStringLiteral("lblParties_GivenBy"), QStringLiteral("Given By:"), 165, 195, 1050, 270, HAlign::Right);
    field(party, QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 1260, 195, 3330, 270);
    caption(party, QStringLiteral("lblParties_Date"), QStringLiteral("Date:"), 4755, 195, 645, 270, HAlign::Right);
    txtDate_ = &field(party, QStringLiteral("txtDate"), QStringLiteral("Date"), 5385, 195, 1185, 270);
    caption(party, QStringLiteral("lblNumInvitees"), QStringLiteral("Total # Invitees:"), 6705, 195, 1890, 270, HAlign::Right);
    // An empty data field name marks a box that a Format handler fills; the bound boxes name their
    // column instead.
    txtNumInvitees_ = &field(party, QStringLiteral("txtNumInvitees"), QString(), 8610, 195, 1440, 270);
    caption(party, QStringLiteral("lblParties_Address"), QStringLiteral("Location:"), 165, 540, 1050, 300, HAlign::Right);
    field(party, QStringLiteral("txtAddress"), QStringLiteral("Address"), 1260, 540, 3330, 270);
    caption(party, QStringLiteral("lblParties_Time"), QStringLiteral("Time:"), 4770, 540, 630, 270, HAlign::Right);
    txtTime_ = &field(party, QStringLiteral("txtTime"), QStringLiteral("Time"), 5400, 540, 1200, 270);
    caption(party, QStringLiteral("lblAdults"), QStringLiteral("# Adults:"), 6720, 540, 1890, 270, HAlign::Right);
    txtAdults_ = &field(party, QStringLiteral("txtAdults"), QString(), 8610, 540, 1440, 270);
    txtCityStateZip_ = &field(party, QStringLiteral("txtCityStateZip"), QString(), 1260, 855, 3330, 270);
    caption(party, QStringLiteral("lblChildren"), QStringLiteral("# Children:"), 6720, 855, 1890, 300, HAlign::Right);
    txtChildren_ = &field(party, QStringLiteral("txtChildren"), QString(), 8610, 855, 1440, 300);
    caption(party, QStringLiteral("lblParties_Notes"), QStringLiteral("Notes:"), 165, 1275, 1050, 300, HAlign::Right);
    // The table name is part of the column name because the household line shows a second Notes
    // column, GroupIDs.Notes.
    field(party, QStringLiteral("txtPNotes"), QStringLiteral("Parties.Notes"), 1275, 1320, 8760, 270, 9).CanGrow = true;
    party.Format = [this] { formatPartyHeader(); };

    Section& captions = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    captions.Height = 1005;
    caption(captions, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 90, 645, 3150, 255);
    caption(captions, QStringLiteral("lblRSVPTtl"), QStringLiteral("# in Party"), 3330, 360, 675, 540, HAlign::Centre);
    caption(captions, QStringLiteral("lblCasual"), QStringLiteral("Casual Names"), 4050, 630, 2340, 270, HAlign::Centre);
    caption(captions, QStringLiteral("lblPhone"), QStringLiteral("Phone Numbers E-Mail"), 6480, 90, 2160, 810, HAlign::Centre);
    caption(captions, QStringLiteral("lblCategory"), QStringLiteral("Category"), 8730, 630, 1980, 270, HAlign::Centre);

    Section& d = report().Detail();
    d.Height = 765;
    field(d, QStringLiteral("txtGAddress"), QStringLiteral("FormalLabel"), 0, 90, 3240, 255, 9).CanGrow = true;
    hiddenField(d, QStringLiteral("txtGroupID"), QStringLiteral("GroupID"), 1260, 90);
    txtNumber_ = &field(d, QStringLiteral("txtNumber"), QString(), 3330, 90, 540, 255, 9, HAlign::Centre);
    field(d, QStringLiteral("txtCasualNames"), QStringLiteral("CasualLabel"), 4050, 90, 2340, 270, 9, HAlign::Centre).CanGrow = true;
    // The columns leave no slack here: 6480 plus the width 2250 is 8730, exactly where txtCategory
    // starts, so a wider contact box would overlap it.
    txtContact_ = &field(d, QStringLiteral("txtContact"), QString(), 6480, 90, 2250, 270, 8.5);
    txtContact_->CanGrow = true;
    field(d, QStringLiteral("txtCategory"), QStringLiteral("Category"), 8730, 90, 1980, 270, 9, HAlign::Right);
    txtGNote_ = &field(d, QStringLiteral("txtGNote"), QStringLiteral("GroupIDs.Notes"), 810, 450, 9885, 270, 9);
    txtGNote_->CanGrow = true;
    d.Format = [this] { formatHousehold(); };
}

SqlStatement rptGuestList::query() const { return GuestListQueries::guestList(SQLWhere, SQLOrderBy); }

// The formats are applied when the run starts, not in the constructor, so values assigned to
// DateFormat and TimeFormat after construction still count.
void rptGuestList::reportStart()
{
    txtDate_->OutputFormat = DateFormat;
    txtTime_->OutputFormat = TimeFormat;
}

void rptGuestList::formatPartyHeader()
{
    const ActiveReport& r = report();
    txtCityStateZip_->Text = cityLine(r.Fields(QStringLiteral("City")), r.Fields(QStringLiteral("State")),
                                      r.Fields(QStringLiteral("PostalCode")));
    partyId_ = r.Fields(QStringLiteral("PartyID")).toLongLong();
    using Ages = GuestListQueries::Ages;
    // All three counts receive the same SQLWhere as the main query, plus the party's id; each is a
    // query of its own, run whenever this header is formatted.
    txtNumInvitees_->Text = scalarText(GuestListQueries::invitedGuests(SQLWhere, partyId_, Ages::All));
    txtAdults_->Text = scalarText(GuestListQueries::invitedGuests(SQLWhere, partyId_, Ages::Adults));
    txtChildren_->Text = scalarText(GuestListQueries::invitedGuests(SQLWhere, partyId_, Ages::Children));
}

// Builds one line per number or address, each ending in a line break: the phone from the current
// record, then for each e-mail row the personal before the business address. Empty values add
// nothing, so a phone and one row with both addresses give three lines, and a household with none
// gives an empty string.
QString rptGuestList::contactLines(qint64 groupId)
{
    QString lines;
    const QString phone = textOf(report().Fields(QStringLiteral("HPhone")));
    if (!phone.isEmpty()) lines += phone + QStringLiteral(" (H)\n");
    const RowSet mail = rowsOf(GuestListQueries::householdEMails(groupId, partyId_));
    for (int i = 0; i < mail.rowCount(); ++i) {
        const QString personal = textOf(mail.value(i, QStringLiteral("PersonalEMail")));
        const QString business = textOf(mail.value(i, QStringLiteral("BusinessEMail")));
        if (!personal.isEmpty()) lines += personal + QStringLiteral(" (PE)\n");
        if (!business.isEmpty()) lines += business + QStringLiteral(" (BE)\n");
    }
    return lines;
}

void rptGuestList::formatHousehold()
{
    txtGNote_->Visible = DisplayNotes;
    // Past the last record there is no household to read, so the boxes keep their text; the notes'
    // visibility is already set by then.
    if (report().atEnd()) return;
    const qint64 groupId = report().Fields(QStringLiteral("GroupID")).toLongLong();
    txtNumber_->Text = scalarText(GuestListQueries::householdInvited(groupId, partyId_));
    txtContact_->Text = contactLines(groupId);
}

} // namespace tavrin::reports
