/*
 * Lays out the party header in a report section and fills the parts that no single column
 * supplies. The constructor must get the section that the report prints, because the band keeps
 * pointers to the controls it creates there, and these must stay valid as long as setFormats or
 * fill may be called. Giver, date, time and notes are bound to columns; the location and the head
 * counts are written by fill for each party row.
 */
#include "PartyHeaderBand.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

// content is a set of bits, so Counts | Notes asks for both, and Particulars, being 0, adds
// nothing to the four basic entries.
PartyHeaderBand::PartyHeaderBand(Section& h, int content) : content_(content)
{
    // The lowest control starts at 1230 with notes or counts and ends at 1530, within 1620;
    // without them the lowest ends at 840, within 960.
    h.Height = (content & Notes) || (content & Counts) ? 1620 : 960;
    h.RepeatHeading = false;   // the particulars print once per party
    caption(h, QStringLiteral("lblParties_GivenBy"), QStringLiteral("Given By:"), 180, 195, 990, 300, HAlign::Right);
    field(h, QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 1260, 195, 3400, 300, 9);
    caption(h, QStringLiteral("lblParties_Date"), QStringLiteral("Date:"), 4750, 195, 645, 300, HAlign::Right);
    txtDate_ = &field(h, QStringLiteral("txtDate"), QStringLiteral("Date"), 5400, 195, 1500, 300, 9);
    caption(h, QStringLiteral("lblParties_Address"), QStringLiteral("Location:"), 165, 540, 990, 300, HAlign::Right);
    // The bound column supplies only the street address; fill replaces it with address and city
    // line, and that second line is why the field must be able to grow.
    txtAddress_ = &field(h, QStringLiteral("txtAddress"), QStringLiteral("Address"), 1260, 540, 3400, 300, 9);
    txtAddress_->CanGrow = true;
    caption(h, QStringLiteral("lblParties_Time"), QStringLiteral("Time:"), 4750, 540, 645, 300, HAlign::Right);
    txtTime_ = &field(h, QStringLiteral("txtTime"), QStringLiteral("Time"), 5400, 540, 1500, 300, 9);
    if (content & Notes) {
        caption(h, QStringLiteral("lblParties_Notes"), QStringLiteral("Notes:"), 180, 1230, 990, 300, HAlign::Right);
        field(h, QStringLiteral("txtNotes"), QStringLiteral("Notes"), 1260, 1230, 5600, 300, 9).CanGrow = true;
    }
    if (content & Counts) {
        // Adds one label and its value field on the same row and returns the field. The data field
        // is empty because fill sets the text; the rows are 345 apart.
        auto count = [&h](const char* label, const char* text, const char* name, int top) -> Field* {
            caption(h, QLatin1String(label), QLatin1String(text), 7000, top, 1800, 300, HAlign::Right);
            return &field(h, QLatin1String(name), QString(), 8850, top, 1200, 300, 9, HAlign::Right);
        };
        txtNumInvitations_ = count("lblNumInvitations", "# Invitations:", "txtNumInvitations", 195);
        txtRSVPs_ = count("lblNumRSVPs", "# RSVPs:", "txtRSVPs", 540);
        txtInvitees_ = count("lblInvitees", "# Invitees:", "txtInvitees", 885);
        txtAttendees_ = count("lblAttendees", "# Attendees:", "txtAttendees", 1230);
    }
}

void PartyHeaderBand::setFormats(const QString& dateFormat, const QString& timeFormat)
{
    txtDate_->OutputFormat = dateFormat;
    txtTime_->OutputFormat = timeFormat;
}

// Reads the report's current row, so it must run while that row belongs to the party being
// printed. The counts ignore the report's own condition.
qint64 PartyHeaderBand::fill(FramedReport& doc)
{
    const ActiveReport& r = doc.report();
    txtAddress_->Text = partyLocation(r);
    const qint64 party = r.Fields(QStringLiteral("PartyID")).toLongLong();
    // Tests the same bit as the constructor; without it the four count pointers are still null.
    // Each call runs four statements.
    if (content_ & Counts) {
        txtNumInvitations_->Text = doc.scalarText(partyCount(party, PartyCount::Invitations));
        txtRSVPs_->Text = doc.scalarText(partyCount(party, PartyCount::RSVPs));
        txtInvitees_->Text = doc.scalarText(partyCount(party, PartyCount::Invitees));
        txtAttendees_->Text = doc.scalarText(partyCount(party, PartyCount::Attendees));
    }
    return party;
}

} // namespace tavrin::reports
