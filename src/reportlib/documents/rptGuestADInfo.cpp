/*
 * Prints three travel lists for parties: arrivals or departures, hotel stays, and a summary of
 * both per household. In each one the party header handler fills the shared header band and stores
 * the party's id in partyId_, and the handlers below it use that id for head counts and rooms, so
 * the header has to be formatted first. Room lines come from a small nested report made anew for
 * every detail. The statements come from TravelQueries, and reportStart() passes on the date and
 * time formats before printing.
 */
#include "rptGuestADInfo.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "TravelQueries.h"

namespace tavrin::reports {

using namespace kit;

namespace {
// Three documents are registered; srptRooms is not among them, since showRooms() creates it
// directly.
const DocumentRegistration travel("rptGuestADInfo", [] { return std::make_unique<rptGuestADInfo>(); });
const DocumentRegistration hotels("rptGuestHotel", [] { return std::make_unique<rptGuestHotel>(); });
const DocumentRegistration summary("rptTravelSummary", [] { return std::make_unique<rptTravelSummary>(); });

// Column heads of a list, all at one top.
void heads(Section& s, int top, std::initializer_list<std::tuple<const char*, const char*, int, int>> columns)
{
    // Each entry gives control name, text, left edge and width, in that order. Swapping the first
    // two compiles just as well but would print the control names.
    for (const auto& [name, text, left, width] : columns)
        caption(s, QLatin1String(name), QLatin1String(text), left, top, width, 255, HAlign::Left, 9);
}

// A new rooms list for the current household, placed in the detail's subreport control.
void showRooms(SubReport& control, const ActiveReport& r, qint64 partyId)
{
    // The household comes from the row the report stands on, so this may only be called from a
    // handler that has checked for rows. The ids are set on the new list right after it is placed.
    placeSubreport<srptRooms>(control, r.ConnectionString)->show(partyId, r.Fields(QStringLiteral("GroupID")).toLongLong());
}
} // namespace

srptRooms::srptRooms()
{
    addTextMember(QStringLiteral("SQLWhere"), SQLWhere);
    addTextMember(QStringLiteral("SQLOrderBy"), SQLOrderBy);
    Section& d = report().Detail();
    d.Height = 270;
    field(d, QStringLiteral("txtRoomType"), QStringLiteral("RoomType"), 0, 0, 1350, 255, 8.5);
    // The control is named for rooms but prints the NumNights column; the headings of both reports
    // using this list say "# Nights".
    field(d, QStringLiteral("txtNumRooms"), QStringLiteral("NumNights"), 1400, 0, 700, 255, 8.5, HAlign::Right).OutputFormat =
        QStringLiteral("#,##0");
    // Bound to NonSmoking, so a tick means a non-smoking room despite the control's name.
    place<CheckBox>(d, QStringLiteral("chkSmoking"), 2400, 0, 300, 255).DataField = QStringLiteral("NonSmoking");
}

// Only stores the statement for one household at one party.
void srptRooms::show(qint64 partyId, qint64 groupId) { rooms_ = TravelQueries::rooms(partyId, groupId); }

rptGuestADInfo::rptGuestADInfo()
{
    // A value of 1 selects departures; any other value, including one never foreseen, gives
    // arrivals.
    addLongMember(QStringLiteral("Mode"), Mode);
    pageHeader().Height = 810;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    header_ = std::make_unique<PartyHeaderBand>(h, PartyHeaderBand::Notes);
    // fill() returns the id of the party it has just written. The detail handler needs it for the
    // head count, and the sum must restart here, before the party's first detail adds to it.
    h.Format = [this] {
        if (report().rows().isEmpty()) return;
        partyId_ = header_->fill(*this);
        partySum_ = 0;   // each party's total is its own
    };

    // Given no key of its own, unlike the party group around it. Its footer carries the head
    // count.
    Section& captions = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    captions.Height = 405;
    heads(captions, 90, {{"lblGuest", "Guest", 90, 2160}, {"lblNumber", "# in Party", 2300, 650}, {"lblDate", "Date", 3000, 1000},
                         {"lblTime", "Time", 4050, 850}, {"lblLocation", "Location", 4950, 1350}, {"lblCarrier", "Carrier", 6350, 1100},
                         {"lblCarrierNo", "Carrier No.", 7500, 950}, {"lblHotel", "Hotel", 8500, 1400}});
    lblRide_ = &caption(captions, QStringLiteral("lblRide"), QStringLiteral("Pickup?"), 9950, 90, 760, 255, HAlign::Left, 9);
    captions.Format = [this] {
        // The caption is built as "Pickup?" and changed for departures only. This waits until
        // formatting because Mode is set after construction.
        if (Mode == 1) lblRide_->Caption = QStringLiteral("Dropoff?");
    };

    Section& d = report().Detail();
    d.Height = 330;
    field(d, QStringLiteral("txtNames"), QStringLiteral("FormalLabel"), 90, 30, 2160, 255, 8.5).CanGrow = true;
    // No column holds the head count; the detail handler looks it up.
    txtNumber_ = &field(d, QStringLiteral("txtNumber"), QString(), 2300, 30, 650, 255, 8.5, HAlign::Centre);
    field(d, QStringLiteral("txtTDate"), QStringLiteral("TDate"), 3000, 30, 1000, 255, 8.5).OutputFormat = QStringLiteral("General Date");
    field(d, QStringLiteral("txtTTime"), QStringLiteral("TTime"), 4050, 30, 850, 255, 8.5).OutputFormat = QStringLiteral("Medium Time");
    field(d, QStringLiteral("txtTLocation"), QStringLiteral("TLocation"), 4950, 30, 1350, 255, 8.5).CanGrow = true;
    field(d, QStringLiteral("txtTCarrier"), QStringLiteral("TCarrier"), 6350, 30, 1100, 255, 8.5);
    field(d, QStringLiteral("txtCarrierNo"), QStringLiteral("TCarrierNo"), 7500, 30, 950, 255, 8.5);
    field(d, QStringLiteral("txtHotel"), QStringLiteral("Hotel"), 8500, 30, 1400, 255, 8.5).CanGrow = true;
    place<CheckBox>(d, QStringLiteral("chkRide"), 10150, 30, 300, 255).DataField = QStringLiteral("Ride");
    d.Format = [this] {
        if (report().rows().isEmpty()) return;
        txtNumber_->Text = scalarText(TravelQueries::attendingMembers(report().Fields(QStringLiteral("GroupID")).toLongLong(), partyId_));
        // Adds the number as printed. Text that is not a number converts to 0, so counts of 2, 3
        // and an empty text total 5.
        partySum_ += txtNumber_->Text.toInt();
    };

    Section& total = report().sectionNamed(QStringLiteral("gfDetail"));
    total.Height = 405;
    caption(total, QStringLiteral("lblTotal"), QStringLiteral("Total:"), 1400, 90, 850, 255, HAlign::Right);
    txtTotal_ = &field(total, QStringLiteral("txtTotal"), QString(), 2300, 90, 650, 255, 9, HAlign::Centre);
    total.Format = [this] { txtTotal_->Text = QString::number(partySum_); };
}

// The detail is bound to one set of columns, TDate, TTime, TLocation and so on, so either
// direction must deliver its data under these names.
SqlStatement rptGuestADInfo::query() const
{
    return TravelQueries::travel(SQLWhere, SQLOrderBy, Mode == 1 ? TravelQueries::Direction::Departures : TravelQueries::Direction::Arrivals);
}

// The header band holds its own date and time fields, so the formats are passed to it rather than
// set here.
void rptGuestADInfo::reportStart() { header_->setFormats(DateFormat, TimeFormat); }

rptGuestHotel::rptGuestHotel()
{
    pageHeader().Height = 810;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    header_ = std::make_unique<PartyHeaderBand>(h, PartyHeaderBand::Notes);
    h.Format = [this] {
        if (!report().rows().isEmpty()) partyId_ = header_->fill(*this);
    };

    // A hotel header opens whenever the Hotel value changes from one row to the next inside a
    // party, so guests of one hotel must follow each other to share a header.
    Section& hotel = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("Hotel"));
    hotel.Height = 720;
    caption(hotel, QStringLiteral("lblHotel"), QStringLiteral("Hotel:"), 90, 60, 900, 270);
    field(hotel, QStringLiteral("txtHotel"), QStringLiteral("Hotel"), 1000, 60, 5000, 270);
    heads(hotel, 420, {{"lblGuest", "Guest", 90, 2700}, {"lblNumber", "# in Party", 2850, 900}, {"lblCheckIn", "Check-in Date", 3800, 1300},
                       {"lblRoomType", "Room Type", 5150, 1350}, {"lblNights", "# Nights", 6550, 700},
                       {"lblSmoking", "Non Smoking?", 7400, 1200}, {"lblRide", "Check-out Date", 8700, 1400}});
    Section& closing = report().sectionNamed(QStringLiteral("gfDetail"));
    closing.Height = 120;
    rule(closing, QStringLiteral("Line1"), 90, 60, 10620, 60);

    Section& d = report().Detail();
    d.Height = 600;
    field(d, QStringLiteral("txtNames"), QStringLiteral("FormalLabel"), 90, 30, 2700, 255, 8.5).CanGrow = true;
    txtNumber_ = &field(d, QStringLiteral("txtNumber"), QString(), 2850, 30, 900, 255, 8.5, HAlign::Centre);
    txtCheckIn_ = &field(d, QStringLiteral("txtTDate"), QStringLiteral("CheckInDate"), 3800, 30, 1300, 255, 8.5);
    // The width of 3450 spans the room type, nights and smoking headings, whose columns the nested
    // list fills.
    srptRooms_ = &place<SubReport>(d, QStringLiteral("srptRooms"), 5150, 30, 3450, 255);
    txtCheckOut_ = &field(d, QStringLiteral("txtCheckOutDate"), QStringLiteral("CheckOutDate"), 8700, 30, 1400, 255, 8.5);
    // Starts at 315, just below the line of fields that ends at 285, so a long note grows
    // downwards without covering them.
    txtRSVPNote_ = &field(d, QStringLiteral("txtRSVPNote"), QStringLiteral("RSVPNote"), 2850, 315, 7800, 255, 8.5);
    txtRSVPNote_->CanGrow = true;
    d.Format = [this] {
        if (report().rows().isEmpty()) return;
        txtNumber_->Text = scalarText(TravelQueries::attendingMembers(report().Fields(QStringLiteral("GroupID")).toLongLong(), partyId_));
        showRooms(*srptRooms_, report(), partyId_);
        // Judged by the text the bound field holds for this household, and set both ways, because
        // the same control serves the next one.
        txtRSVPNote_->Visible = !txtRSVPNote_->Text.isEmpty();
    };
}

SqlStatement rptGuestHotel::query() const { return TravelQueries::hotels(SQLWhere, SQLOrderBy); }

void rptGuestHotel::reportStart()
{
    header_->setFormats(DateFormat, TimeFormat);
    // These two dates stand outside the header band and so need the format themselves.
    txtCheckIn_->OutputFormat = txtCheckOut_->OutputFormat = DateFormat;
}

rptTravelSummary::rptTravelSummary()
{
    pageHeader().Height = 810;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    // The two options are combined as bits; the other reports here ask for the notes alone.
    header_ = std::make_unique<PartyHeaderBand>(h, PartyHeaderBand::Notes | PartyHeaderBand::Counts);
    h.Format = [this] {
        if (!report().rows().isEmpty()) partyId_ = header_->fill(*this);
    };

    // One header per household (households of one formal label stay apart).
    Section& household = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("GroupID"));
    household.Height = 1020;
    rule(household, QStringLiteral("Line1"), 90, 30, 10620, 30);
    caption(household, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 90, 90, 700, 270);
    field(household, QStringLiteral("txtNames"), QStringLiteral("FormalLabel"), 800, 90, 5500, 270).CanGrow = true;
    caption(household, QStringLiteral("lblNumber"), QStringLiteral("# in Party:"), 7000, 90, 1200, 270, HAlign::Right);
    txtNumber_ = &field(household, QStringLiteral("txtNumber"), QString(), 8250, 90, 800, 270);
    txtRSVPNote_ = &field(household, QStringLiteral("txtRSVPNote"), QStringLiteral("RSVPNote"), 800, 390, 9800, 255, 9);
    txtRSVPNote_->CanGrow = true;
    heads(household, 705, {{"lblArrival", "Arrival", 90, 3300}, {"lblAccomodations", "Accomodations", 3600, 3500},
                           {"lblDeparture", "Departure", 7300, 3300}});
    household.Format = [this] {
        // Tests for the end of the rows rather than for an empty result, as there is no household
        // to read once the report has moved past the last row.
        if (report().atEnd()) return;
        txtNumber_->Text = scalarText(TravelQueries::attendingMembers(report().Fields(QStringLiteral("GroupID")).toLongLong(), partyId_));
        txtRSVPNote_->Visible = !txtRSVPNote_->Text.isEmpty();
    };

    Section& d = report().Detail();
    d.Height = 1860;
    // Places a caption and its field as a pair: the field begins 1200 to the right of a caption
    // 1150 wide, leaving a gap of 50, and the pair ends at left + 3400. The field is returned so
    // that dates and times can be collected for formatting.
    auto line = [&d](const char* label, const char* text, const char* name, const char* column, int left, int top) -> Field* {
        caption(d, QLatin1String(label), QLatin1String(text), left, top, 1150, 255, HAlign::Right, 8.5);
        return &field(d, QLatin1String(name), QLatin1String(column), left + 1200, top, 2200, 255, 8.5);
    };
    // Builds the arrival and departure blocks from one pattern: side "A" gives the columns ADate,
    // ATime and so on, side "D" gives DDate, DTime. Taking off 90 puts the captions at 0 and 7210.
    // The texts made for qPrintable last until the end of each call, so line() must not keep the
    // pointers.
    for (const auto& [side, left] : {std::pair{"A", 90}, std::pair{"D", 7300}}) {
        const QString s = QLatin1String(side);
        dates_ << line(qPrintable("lbl" + s + "Date"), "Date:", qPrintable("txt" + s + "Date"), qPrintable(s + "Date"), left - 90, 0);
        times_ << line(qPrintable("lbl" + s + "Time"), "Time:", qPrintable("txt" + s + "Time"), qPrintable(s + "Time"), left - 90, 285);
        line(qPrintable("lbl" + s + "Location"), "Location:", qPrintable("txt" + s + "Location"), qPrintable(s + "Location"), left - 90, 570);
        line(qPrintable("lbl" + s + "Carrier"), "Carrier:", qPrintable("txt" + s + "Carrier"), qPrintable(s + "Carrier"), left - 90, 855);
        line(qPrintable("lbl" + s + "CarrierNo"), "Carrier No.:", qPrintable("txt" + s + "CarrierNo"), qPrintable(s + "CarrierNo"), left - 90, 1140);
    }
    CheckBox& pickup = place<CheckBox>(d, QStringLiteral("chkPickUp"), 300, 1440, 3000, 270);
    pickup.DataField = QStringLiteral("Pickup");
    pickup.Caption = QStringLiteral("Requires Pickup");
    // Placed 300 to the right of its block, 7210 + 300, as the pickup box is in the left one.
    CheckBox& dropoff = place<CheckBox>(d, QStringLiteral("chkDropoff"), 7510, 1440, 3000, 270);
    dropoff.DataField = QStringLiteral("Dropoff");
    dropoff.Caption = QStringLiteral("Requires Dropp-off");
    line("lblHotel", "Hotel:", "txtHotel", "Hotel", 3600, 0);
    // The hotel dates join the arrival and departure dates in dates_, so one loop in reportStart()
    // formats all four.
    dates_ << line("lblCheckIn", "Check-in:", "txtCheckInDate", "CheckInDate", 3600, 285);
    dates_ << line("lblCheckOut", "Check-out:", "txtCheckOutDate", "CheckOutDate", 3600, 570);
    heads(d, 855, {{"lblRoomType", "Room Type", 3700, 1300}, {"lblNights", "# Nights", 5100, 700}, {"lblSmoking", "Non-Smoking?", 5900, 1200}});
    srptRooms_ = &place<SubReport>(d, QStringLiteral("srptRooms"), 3700, 1140, 3400, 255);
    field(d, QStringLiteral("txtAccNote"), QStringLiteral("AccNote"), 3700, 1440, 3400, 255, 8.5).CanGrow = true;
    d.Format = [this] {
        if (!report().rows().isEmpty()) showRooms(*srptRooms_, report(), partyId_);
    };
}

// Passes on the caller's condition but no sort order, unlike the queries of the other two reports.
SqlStatement rptTravelSummary::query() const { return TravelQueries::summary(SQLWhere); }

// Dates and times in the user's formats, as every other report prints them.
void rptTravelSummary::reportStart()
{
    header_->setFormats(DateFormat, TimeFormat);
    // The lists were filled while the constructor placed the fields. A further date or time field
    // has to be added to one of them to get its format here.
    for (Field* f : dates_) f->OutputFormat = DateFormat;
    for (Field* f : times_) f->OutputFormat = TimeFormat;
}

} // namespace tavrin::reports
