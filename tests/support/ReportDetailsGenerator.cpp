/*
 * Updates an already filled party database with random notes, travel, hotel, seating and contact
 * values, and can add one large party. Parties whose event type has none of the three excluding
 * flags are listed first, and each is described, given travel details and then seating gaps; guest
 * contacts follow, then the optional large party. All draws come from one seeded generator, so the
 * order of calls, rows and draws decides the data: a draw added or moved changes the values after
 * it.
 */
#include "ReportDetailsGenerator.h"

#include <QDate>
#include <QRandomGenerator>

namespace tavrin::test {

namespace {

// Entries are drawn by an index below the array's length, so adding one to a pool changes what the
// same seed picks from it.
const char* const kNotes[] = {"Parking behind the hall.", "Bring a dish to share.", "Dress warmly: the terrace is open.",
                              "Gifts to the front table, please."};
const char* const kThemes[] = {"Garden", "Hollywood", "Masquerade", "Beach", "Harvest"};
const char* const kColors[] = {"Blue and silver", "Red and gold", "Ivory", "Green and white"};
const char* const kReplies[] = {"Can't wait!", "Arriving late", "Vegetarian meal, please", "Will bring the cake"};
const char* const kTravelPlaces[] = {"Airport", "Train station", "Bus terminal", "Harbor"};
const char* const kCarriers[] = {"United", "Delta", "Amtrak", "Greyhound"};
const char* const kStays[] = {"Late check-out asked", "Crib in the room", "Near the elevator"};

// The second random stream: its own generator, seeded from the first one's seed.
class ReportDetails {
public:
    // The exclusive-or gives a start value other than the seed itself: seed 0 starts this
    // generator at 0x5eed2026.
    ReportDetails(CDBConnection& db, quint32 seed) : db_(db), rng_(seed ^ 0x5eed2026u) {}

    void run(const GeneratorOptions& options, GeneratedDatabase& result)
    {
        // The ORDER BY matters here and in the queries below: rows meet the draws in that order,
        // so another order would hand the same random values to other rows.
        const QList<qint64> parties = ids(QStringLiteral(
            "SELECT p.PartyID FROM Parties p JOIN EventTypes e USING (EventTypeID) WHERE e.IsFamilyAndFriends = 0 "
            "AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0 ORDER BY p.PartyID"));
        for (qint64 party : parties) {
            describeParty(party);
            travel(party);
            seating(party);
        }
        contacts();
        // Coming last, its draws leave the values above unchanged for the same seed. Its party is
        // not in the list read earlier, so it gets no travel details or tables.
        if (options.bigParty) bigParty(result);
    }

private:
    // Gives 0 to n - 1, so n must be above zero.
    int pick(int n) { return int(rng_.bounded(n)); }
    // chance(35) is true for the picks 0 to 34 out of 0 to 99.
    bool chance(int percent) { return pick(100) < percent; }
    template <size_t N> QString any(const char* const (&pool)[N]) { return QString::fromUtf8(pool[pick(int(N))]); }
    QList<qint64> ids(const QString& sql, const QVariantList& values = {})
    {
        QList<qint64> out;
        for (const QSqlRecord& r : db_.select(sql, values)) out << r.value(0).toLongLong();
        return out;
    }
    // Offsets 0 to 364 cover 2026-01-01 to 2026-12-31, as 2026 is not a leap year.
    QString dayIn2026() { return QDate(2026, 1, 1).addDays(pick(365)).toString(Qt::ISODate); }
    // Hours run from 7 to 20 and minutes over 0, 15, 30 and 45, so the result lies between
    // 07:00:00 and 20:45:00.
    QString time() { return QStringLiteral("%1:%2:00").arg(7 + pick(14), 2, 10, QLatin1Char('0')).arg(pick(4) * 15, 2, 10, QLatin1Char('0')); }

    void describeParty(qint64 party)
    {
        // A list in braces is evaluated left to right, which keeps the draws in a fixed order.
        // About three parties in ten get a null note.
        db_.execute(QStringLiteral("UPDATE Parties SET Notes = ?, Theme = ?, Colors = ?, Country = 'USA' WHERE PartyID = ?"),
                    {chance(70) ? QVariant(any(kNotes)) : QVariant(), any(kThemes), any(kColors), party});
    }

    // Casual names, replies, arrivals and departures (either alone), hotel stays.
    void travel(qint64 party)
    {
        for (const QSqlRecord& r : db_.select(QStringLiteral("SELECT PartyGroupID, GroupID, ADate, Hotel FROM PartyDetails "
                                                             "WHERE PartyID = ? ORDER BY PartyGroupID"),
                                              {party})) {
            QStringList firsts;
            for (const QSqlRecord& n : db_.select(QStringLiteral("SELECT GFName FROM GuestNames WHERE GroupID = ? AND "
                                                                 "Type < 2 AND GFName <> '' ORDER BY Type, GuestID"),
                                                  {r.value(1)}))
                firsts << n.value(0).toString();
            const bool arrives = chance(35), departs = chance(35);
            // A stored arrival date is kept and costs no draw. A missing one is drawn even when
            // the group does not arrive, since the departure and hotel dates count from it.
            const QString arrival = r.value(2).isNull() ? dayIn2026() : r.value(2).toString();
            // One to three days later, so it can fall in the next year: 2026-12-31 plus 3 gives
            // 2027-01-03.
            const QString departure = QDate::fromString(arrival, Qt::ISODate).addDays(1 + pick(3)).toString(Qt::ISODate);
            const bool hotel = !r.value(3).isNull();
            // A draw behind a false condition is not made, so the number of draws varies from row
            // to row. ADate is also written when only a stored date exists, or this update would
            // clear it.
            db_.execute(QStringLiteral(
                            "UPDATE PartyDetails SET CasualLabel = ?, RSVPNote = ?, ADate = ?, ATime = ?, ALocation = ?, "
                            "ACarrier = ?, ACarrierNo = ?, Pickup = ?, DDate = ?, DTime = ?, DLocation = ?, DCarrier = ?, "
                            "DCarrierNo = ?, DropOff = ?, CheckInDate = ?, CheckOutDate = ?, AccNote = ? WHERE PartyGroupID = ?"),
                        {firsts.join(QStringLiteral(" and ")), chance(30) ? QVariant(any(kReplies)) : QVariant(),
                         arrives || !r.value(2).isNull() ? QVariant(arrival) : QVariant(), arrives ? QVariant(time()) : QVariant(),
                         arrives ? QVariant(any(kTravelPlaces)) : QVariant(), arrives ? QVariant(any(kCarriers)) : QVariant(),
                         arrives ? QVariant(QStringLiteral("%1").arg(100 + pick(900))) : QVariant(), arrives && chance(50) ? 1 : 0,
                         departs ? QVariant(departure) : QVariant(), departs ? QVariant(time()) : QVariant(),
                         departs ? QVariant(any(kTravelPlaces)) : QVariant(), departs ? QVariant(any(kCarriers)) : QVariant(),
                         departs ? QVariant(QStringLiteral("%1").arg(100 + pick(900))) : QVariant(), departs && chance(50) ? 1 : 0,
                         hotel ? QVariant(arrival) : QVariant(), hotel ? QVariant(departure) : QVariant(),
                         hotel && chance(50) ? QVariant(any(kStays)) : QVariant(), r.value(0)});
        }
    }

    // An empty table, an attending guest with a table but no seat, one with neither.
    void seating(qint64 party)
    {
        // The spare table takes the next number: 7 when the highest is 6. A party without tables
        // gives 0 and is left alone.
        const qint64 last = db_.scalar(QStringLiteral("SELECT ifnull(max(TableID), 0) FROM Tables WHERE PartyID = ?"), {party}).toLongLong();
        if (last == 0) return;
        db_.execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, 'Spare Table', 8)"),
                    {party, last + 1});
        const QList<qint64> seated = ids(QStringLiteral("SELECT GuestID FROM Invitees WHERE PartyID = ? AND Attending <> 0 "
                                                        "AND Seat > 0 ORDER BY GuestID"),
                                         {party});
        // Two different guests are needed below, and with a single one the second pick would have
        // an empty range.
        if (seated.size() < 2) return;
        const int a = pick(int(seated.size()));
        // The step from a is 1 to size - 1, so b wraps round and never equals a: with 5 guests, a
        // = 3 and a pick of 2, (3 + 1 + 2) % 5 = 1.
        const int b = (a + 1 + pick(int(seated.size()) - 1)) % int(seated.size());
        // This guest keeps the table and loses only the seat; the next update clears both.
        // Attending stays set for the two of them.
        db_.execute(QStringLiteral("UPDATE Invitees SET Seat = 0 WHERE PartyID = ? AND GuestID = ?"), {party, seated[a]});
        db_.execute(QStringLiteral("UPDATE Invitees SET Seat = 0, TableID = 0 WHERE PartyID = ? AND GuestID = ?"), {party, seated[b]});
    }

    // Work mobiles, faxes and business e-mail addresses of adults.
    void contacts()
    {
        for (const QSqlRecord& r : db_.select(QStringLiteral("SELECT GuestID, GFName, GLName, Type FROM GuestNames "
                                                             "WHERE Type < 2 AND GFName <> '' ORDER BY GuestID"))) {
            // The fax draw is made only for Type 0, as && stops at a false left side, so a Type 1
            // guest uses one draw fewer.
            const bool mobile = chance(15), fax = r.value(3).toInt() == 0 && chance(5), work = chance(25);
            // A skipped guest keeps the stored contact values; the others have all three columns
            // overwritten, with null for what was not drawn.
            if (!mobile && !fax && !work) continue;
            // One number serves both mobile and fax, and it is drawn even when only the e-mail
            // address is wanted.
            const QString phone = QStringLiteral("(555) %1-%2").arg(200 + pick(800)).arg(1000 + pick(9000));
            // The apostrophe is dropped from the last name in the address: O'Neil becomes oneil.
            db_.execute(QStringLiteral("UPDATE GuestNames SET BMPhone = ?, FPhone = ?, BusinessEMail = ? WHERE GuestID = ?"),
                        {mobile ? QVariant(phone) : QVariant(), fax ? QVariant(phone) : QVariant(),
                         work ? QVariant(QStringLiteral("%1.%2@work.example").arg(r.value(1).toString().toLower(),
                                                                                  r.value(2).toString().remove(QLatin1Char('\'')).toLower()))
                              : QVariant(),
                         r.value(0)});
        }
    }

    // "Grand Gala": households in order until 300 guests are invited, most of them attending.
    void bigParty(GeneratedDatabase& result)
    {
        const qint64 kind = db_.scalar(QStringLiteral("SELECT min(EventTypeID) FROM EventTypes WHERE IsFamilyAndFriends = 0 AND "
                                                      "IsGreetingCard = 0 AND IsHolidayCard = 0")).toLongLong();
        // Inserted first because the menu, household and guest rows below all refer to the key it
        // returns.
        const qint64 party = db_.insert(QStringLiteral(
                                            "INSERT INTO Parties (EventTypeID, PartyName, \"Date\", \"Time\", GivenBy, Address, City, "
                                            "State, PostalCode, Country, Notes, Style, FoodService) VALUES (?, 'Grand Gala', "
                                            "'2026-09-19', '18:00:00', 'The Tavrin Society', '1 Gala Plaza', 'Springfield', 'IL', "
                                            "'62704', 'USA', 'Black tie.', 'Formal', 'Sit down')"),
                                        {kind});
        QList<qint64> menu;
        for (const char* dish : {"Chicken", "Beef", "Vegetarian"})
            menu << db_.insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {party, QString::fromLatin1(dish)});
        int invited = 0;
        for (const QSqlRecord& h : db_.select(QStringLiteral("SELECT GroupID, Label FROM GroupIDs ORDER BY GroupID"))) {
            if (invited >= 300) break;
            const QList<QSqlRecord> members = db_.select(QStringLiteral("SELECT GuestID, Type FROM GuestNames WHERE GroupID = ? "
                                                                        "ORDER BY Type, GuestID"),
                                                         {h.value(0)});
            // A household is invited whole or not at all. With 298 invited, one of 4 is passed
            // over, but a later one of 2 still fits and brings the count to 300, which ends the
            // loop.
            if (members.isEmpty() || invited + members.size() > 300) continue;
            db_.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, RSVPd, RSVPNote) VALUES (?, ?, ?, ?, ?)"),
                        {party, h.value(0), h.value(1), chance(80) ? 1 : 0, chance(20) ? QVariant(any(kReplies)) : QVariant()});
            for (const QSqlRecord& m : members) {
                const bool attending = chance(80);
                // Only attending guests draw a dish; the rest get a null MenuID. Primary is quoted
                // because it is an SQL keyword.
                db_.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID) VALUES (?, ?, ?, ?, ?)"),
                            {party, m.value(0), m.value(1).toInt() == 0 ? 1 : 0, attending ? 1 : 0,
                             attending ? QVariant(menu.at(pick(int(menu.size())))) : QVariant()});
                ++invited;
            }
            // Counts households, not guests.
            ++result.invitations;
        }
        ++result.parties;
    }

    CDBConnection& db_;
    QRandomGenerator rng_;
};

} // namespace

// The counts in result change only when options.bigParty is set.
void addReportDetails(CDBConnection& db, quint32 seed, const GeneratorOptions& options, GeneratedDatabase& result)
{
    ReportDetails(db, seed).run(options, result);
}

} // namespace tavrin::test
