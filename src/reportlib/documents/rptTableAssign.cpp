/*
 * Presents seating in two arrangements: one breaks each party's guests up by table, the other
 * lists them in a single run with the table as a column. Both group on PartyID and leave the party
 * header to a PartyHeaderBand, created in the constructor, given its formats at report start and
 * filled whenever a party header is formatted. Guest names are put together row by row through one
 * shared helper, while the other detail columns are bound directly to the query.
 */
#include "rptTableAssign.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "SeatingQueries.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration byTable("rptTableAssign", [] { return std::make_unique<rptTableAssign>(); });
const DocumentRegistration byGuest("rptGuestTables", [] { return std::make_unique<rptGuestTables>(); });

// The guest's name from the row's parts.
void nameGuest(Field& name, const ActiveReport& r)
{
    // Without rows there are no name parts to read, so the field is left as it is.
    if (!r.rows().isEmpty()) name.Text = nameOf(r, {"GTitle", "GFName", "GLName", "GSuffix"});
}
} // namespace

rptTableAssign::rptTableAssign()
{
    pageHeader().Height = 810;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    // The band is made once and refilled for each party. It belongs to the report through header_,
    // so it is still there when the Format handler uses it.
    header_ = std::make_unique<PartyHeaderBand>(h, PartyHeaderBand::Counts);
    h.Format = [this] {
        if (!report().rows().isEmpty()) header_->fill(*this);
    };

    // Within a party, a change of TableName starts a new table with its own heading and column
    // captions.
    Section& table = report().addGroup(QStringLiteral("ghTable"), QStringLiteral("gfTable"), QStringLiteral("TableName"));
    table.Height = 720;
    caption(table, QStringLiteral("lblTable"), QStringLiteral("Table:"), 90, 60, 900, 270);
    txtTableName_ = &field(table, QStringLiteral("txtTableName"), QStringLiteral("TableName"), 1000, 60, 4000, 270);
    caption(table, QStringLiteral("lblNumSeats"), QStringLiteral("# Seats:"), 5200, 60, 1000, 270, HAlign::Right);
    field(table, QStringLiteral("txtNumSeats"), QStringLiteral("NumSeats"), 6300, 60, 800, 270);
    caption(table, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 450, 405, 3500, 255, HAlign::Left, 9);
    caption(table, QStringLiteral("lblSeat"), QStringLiteral("Seat"), 4050, 405, 700, 255, HAlign::Centre, 9);
    caption(table, QStringLiteral("lblMenu"), QStringLiteral("Menu Selection"), 4900, 405, 3000, 255, HAlign::Left, 9);
    table.Format = [this] {
        // Guests without a table form a group whose name is empty, and this gives that group a
        // heading. The test reads the field's own text, so it relies on the bound value being in
        // place by the time Format runs.
        if (txtTableName_->Text.isEmpty()) txtTableName_->Text = QStringLiteral("Unseated");
    };
    report().sectionNamed(QStringLiteral("gfTable")).Height = 180;

    Section& d = report().Detail();
    d.Height = 285;
    // The detail columns start at the same positions as their captions in the table header: 450,
    // 4050 and 4900 twips. Move them together.
    txtName_ = &field(d, QStringLiteral("txtName"), QString(), 450, 15, 3500, 255, 9);
    field(d, QStringLiteral("txtSeat"), QStringLiteral("FormatSeats"), 4050, 15, 700, 255, 9, HAlign::Centre);
    field(d, QStringLiteral("txtMenuSelection"), QStringLiteral("MenuItem"), 4900, 15, 3000, 255, 9);
    d.Format = [this] { nameGuest(*txtName_, report()); };
}

SqlStatement rptTableAssign::query() const { return SeatingQueries::byTable(SQLWhere); }

// The formats must reach the band before the first party header is filled.
void rptTableAssign::reportStart() { header_->setFormats(DateFormat, TimeFormat); }

rptGuestTables::rptGuestTables()
{
    pageHeader().Height = 810;
    Section& h = report().addGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"));
    // The flags combine: this header shows the party's notes as well as the counts.
    header_ = std::make_unique<PartyHeaderBand>(h, PartyHeaderBand::Counts | PartyHeaderBand::Notes);
    h.Format = [this] {
        if (!report().rows().isEmpty()) header_->fill(*this);
    };

    // With no field to break on, this group only sets the captions above the guests. The table is
    // an ordinary column here, and an empty name stays blank.
    Section& captions = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    captions.Height = 405;
    caption(captions, QStringLiteral("lblGuest"), QStringLiteral("Guest"), 90, 90, 3800, 255, HAlign::Left, 9);
    caption(captions, QStringLiteral("lblTable"), QStringLiteral("Table"), 4000, 90, 2600, 255, HAlign::Left, 9);
    caption(captions, QStringLiteral("lblSeat"), QStringLiteral("Seat"), 6700, 90, 700, 255, HAlign::Centre, 9);
    caption(captions, QStringLiteral("lblMenu"), QStringLiteral("Menu Selection"), 7500, 90, 3000, 255, HAlign::Left, 9);

    Section& d = report().Detail();
    d.Height = 285;
    txtName_ = &field(d, QStringLiteral("txtName"), QString(), 90, 15, 3800, 255, 9);
    field(d, QStringLiteral("txtTable"), QStringLiteral("TableName"), 4000, 15, 2600, 255, 9);
    // This query supplies the seat as Seat, whereas the by-table one supplies it as FormatSeats;
    // the bindings are not interchangeable.
    field(d, QStringLiteral("txtSeat"), QStringLiteral("Seat"), 6700, 15, 700, 255, 9, HAlign::Centre);
    field(d, QStringLiteral("txtMenuSelection"), QStringLiteral("MenuItem"), 7500, 15, 3000, 255, 9);
    d.Format = [this] { nameGuest(*txtName_, report()); };
}

SqlStatement rptGuestTables::query() const { return SeatingQueries::byGuest(SQLWhere); }

void rptGuestTables::reportStart() { header_->setFormats(DateFormat, TimeFormat); }

} // namespace tavrin::reports
