/*
 * Lists the gifts of each party household by household, with a money total under each party.
 * gifts() supplies one line per household, and the detail handler fetches that household's further
 * items with a separate otherGifts() query. The running total in partyTotal_ links three handlers:
 * the party header restarts it, each detail adds to it and the party footer prints it, so they
 * must run in that order. Date and time formats are filled in by reportStart() before printing.
 */
#include "rptGiftsParty.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "NamedFormats.h"

#include <QLocale>

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptGiftsPartyRegistration("rptGiftsParty", [] { return std::make_unique<rptGiftsParty>(); });

// A date kept as text, shown in the short date form; empty when Null.
QString shortDate(const QVariant& value) { return formatNamed(value, QStringLiteral("General Date"), QLocale()); }
} // namespace

// GuestNames brings in every member of a household, so a family of four would yield four lines;
// the Primary condition keeps the one invitee flagged as primary. A household with no such invitee
// at the party is left out. The condition is added to the caller's own, and PartyGroupID makes the
// order of namesakes steady.
SqlStatement rptGiftsParty::gifts(const QString& callerWhere)
{
    return SqlStatement("SELECT Parties.PartyName, Parties.GivenBy, Parties.\"Date\" AS \"Date\", Parties.\"Time\" AS \"Time\", "
                        "Parties.Theme, Parties.Address, Parties.City, Parties.State, Parties.PostalCode, Parties.Country, "
                        "Parties.EstGuests, Parties.Style, Parties.Colors, Parties.FoodService, Parties.Notes, "
                        "PartyDetails.FormalLabel, PartyDetails.CasualLabel, PartyDetails.GReceived, PartyDetails.GDateReceived, "
                        "PartyDetails.GThankYou, PartyDetails.GDateThankYou, PartyDetails.GDescription, PartyDetails.MonetaryGift, "
                        "Parties.PartyID, PartyDetails.GroupID, PartyDetails.PartyGroupID, Invitees.\"Primary\" "
                        "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                        "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                        "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                        "INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID AND GuestNames.GuestID = Invitees.GuestID ")
           + joinConditions(callerWhere, {SqlStatement("Invitees.\"Primary\" <> 0")})
           + SqlStatement(orderByWith(kPartyOrder, QString(),
                                      {QStringLiteral("GuestNames.GLName COLLATE NAMES"), QStringLiteral("GuestNames.GSuffix COLLATE NAMES"),
                                       QStringLiteral("GuestNames.GFName COLLATE NAMES"), QStringLiteral("PartyDetails.PartyGroupID")}));
}

// In SQL, joining text to Null gives Null, so quantity and item are replaced by 0 and an empty
// text. Quantity 2, item "Vase" and description "blue" give "2 Vase- blue"; without a description
// the dash goes too. The key is bound to the placeholder instead of being written into the
// statement.
SqlStatement rptGiftsParty::otherGifts(qint64 partyGroupId)
{
    return {QStringLiteral("SELECT Coalesce(Qty, 0) || ' ' || Coalesce(Item, '') || "
                           "CASE WHEN Description IS NULL THEN '' ELSE '- ' || Description END AS Gift "
                           "FROM OtherGifts WHERE PartyGroupID = ? ORDER BY OtherGiftID"),
            {partyGroupId}};
}

rptGiftsParty::rptGiftsParty()
{
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    h.Height = 1110;
    // The handler of this header also restarts the party's total, so the header belongs once at
    // the top of a party and not again on its later pages.
    h.RepeatHeading = false;
    caption(h, QStringLiteral("lblGivenBy"), QStringLiteral("Given By:"), 90, 90, 1035, 285);
    field(h, QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 1170, 90, 3200, 285);
    caption(h, QStringLiteral("lblAddress"), QStringLiteral("Location:"), 90, 450, 1035, 285);
    field(h, QStringLiteral("txtAddress"), QStringLiteral("Address"), 1170, 450, 3200, 285);
    // Unbound, as its text is made from three columns in the handler below.
    txtCityStateZip_ = &field(h, QStringLiteral("txtCityStateZip"), QString(), 1170, 765, 3200, 285);
    caption(h, QStringLiteral("lblDate"), QStringLiteral("Date:"), 4455, 90, 630, 285);
    txtDate_ = &field(h, QStringLiteral("txtDate"), QStringLiteral("Date"), 5130, 90, 1900, 285);
    caption(h, QStringLiteral("lblTime"), QStringLiteral("Time:"), 4455, 450, 630, 285);
    txtTime_ = &field(h, QStringLiteral("txtTime"), QStringLiteral("Time"), 5130, 450, 1900, 285);
    caption(h, QStringLiteral("lblTheme"), QStringLiteral("Theme:"), 7110, 90, 780, 285);
    field(h, QStringLiteral("txtTheme"), QStringLiteral("Theme"), 7920, 90, 2790, 285).CanGrow = true;
    h.Format = [this] {
        if (report().rows().isEmpty()) return;
        txtCityStateZip_->Text = cityLine(report().Fields(QStringLiteral("City")), report().Fields(QStringLiteral("State")),
                                          report().Fields(QStringLiteral("PostalCode")));
        partyTotal_ = ShownTotal();   // each party's total is its own
    };

    // Breaks on the same key as the party group, so the column heads come once the party header is
    // done, while the money total stays in the outer footer, below this group's own.
    Section& heads = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("PartyID"));
    heads.Height = 375;
    caption(heads, QStringLiteral("lblGuestAddress"), QStringLiteral("Guest's Address"), 90, 60, 2520, 270);
    caption(heads, QStringLiteral("lblGuestGivenBy"), QStringLiteral("Given By"), 2700, 60, 2250, 270);
    caption(heads, QStringLiteral("lblGiftDescription"), QStringLiteral("Gift Description"), 5040, 60, 3060, 270);
    caption(heads, QStringLiteral("lblReceived"), QStringLiteral("Rcvd."), 8190, 60, 1260, 270);
    caption(heads, QStringLiteral("lblTHankyou"), QStringLiteral("Thankyou"), 9540, 60, 1170, 270);
    report().sectionNamed(QStringLiteral("gfDetail")).Height = 105;

    Section& d = report().Detail();
    d.Height = 765;
    field(d, QStringLiteral("txtPartyDetails_Address"), QStringLiteral("FormalLabel"), 0, 90, 2610, 270, 9).CanGrow = true;
    field(d, QStringLiteral("txtPartyDetails_GivenBy"), QStringLiteral("CasualLabel"), 2700, 90, 2250, 270, 9).CanGrow = true;
    // Bound to the plain description, which stands unless the detail handler finds further items
    // and replaces the text. It can grow because each item takes a line.
    txtDescription_ = &field(d, QStringLiteral("txtPartyDetails_GDescription"), QStringLiteral("GDescription"), 5040, 90, 3060, 270, 9);
    txtDescription_->CanGrow = true;
    chkReceived_ = &place<CheckBox>(d, QStringLiteral("chkPartyDetails_GReceived"), 8190, 90, 1260, 270);
    chkReceived_->DataField = QStringLiteral("GReceived");
    chkThankYou_ = &place<CheckBox>(d, QStringLiteral("chkPartyDetails_GThankYou"), 9450, 90, 1260, 270);
    chkThankYou_->DataField = QStringLiteral("GThankYou");
    // Caption and amount are kept as pointers so that the detail handler can hide them together.
    lblMonetaryGift_ = &caption(d, QStringLiteral("lblMonetaryGift"), QStringLiteral("Monetary Gift:"), 5040, 450, 1530, 270, HAlign::Left, 9);
    fldMonetaryGift_ = &field(d, QStringLiteral("fldMonetaryGift"), QStringLiteral("MonetaryGift"), 6660, 450, 1440, 270, 9, HAlign::Right);
    fldMonetaryGift_->OutputFormat = QStringLiteral("Currency");
    d.Format = [this] {
        if (report().rows().isEmpty()) return;
        const ActiveReport& r = report();
        // The total adds the amounts as printed, so it is the sum of the lines on the page.
        const QVariant gift = r.Fields(QStringLiteral("MonetaryGift"));
        partyTotal_ += gift;
        // Both controls serve every line, so visibility is set afresh for each household, on as
        // well as off. Without that, one household without money would hide the amount for those
        // after it.
        lblMonetaryGift_->Visible = fldMonetaryGift_->Visible = Currency::fromVariant(gift) != Currency();
        QStringList items;
        // One more query runs for each household, keyed by its PartyGroupID, which is why gifts()
        // selects that column though no control shows it.
        const RowSet others = rowsOf(otherGifts(r.Fields(QStringLiteral("PartyGroupID")).toLongLong()));
        for (int i = 0; i < others.rowCount(); ++i) items << textOf(others.value(i, QStringLiteral("Gift")));
        if (!items.isEmpty()) {
            const QString description = textOf(r.Fields(QStringLiteral("GDescription")));
            // Description "Cheque" with one item "2 Vase- blue" gives two lines. With an empty
            // description the line break is dropped as well, so the text does not begin with a
            // blank line.
            txtDescription_->Text = (description.isEmpty() ? QString() : description + QLatin1Char('\n')) + items.join(QLatin1Char('\n'));
        }
        // The date goes into the box's own caption, so it prints beside the mark; a Null date
        // leaves the box without text.
        chkReceived_->Caption = shortDate(r.Fields(QStringLiteral("GDateReceived")));
        chkThankYou_->Caption = shortDate(r.Fields(QStringLiteral("GDateThankYou")));
    };

    Section& total = report().sectionNamed(QStringLiteral("gfPartyName"));
    total.Height = 450;
    caption(total, QStringLiteral("lblTotalMonetaryGifts"), QStringLiteral("Total Monetary Gifts:"), 4140, 90, 2430, 270, HAlign::Right);
    fldTotal_ = &field(total, QStringLiteral("fldTotalMonetaryGifts"), QString(), 6660, 90, 1440, 270, 10, HAlign::Right);
    fldTotal_->Font.setBold(true);
    // The text is set when the footer is formatted, after the party's last household has been
    // added, and written in the default locale.
    total.Format = [this] { fldTotal_->Text = partyTotal_.value().toString(QLocale()); };
}

// Only the party header's date and time follow these settings; the dates beside the check boxes
// use the fixed form in shortDate().
void rptGiftsParty::reportStart()
{
    txtDate_->OutputFormat = DateFormat;
    txtTime_->OutputFormat = TimeFormat;
}

} // namespace tavrin::reports
