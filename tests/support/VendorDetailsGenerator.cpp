/*
 * Fills an existing test database with vendor data drawn from one seeded random generator. run()
 * first completes the quotes, then the businesses, then the contacts, and the last step also
 * reaches the contact that the second one inserts. The steps share the generator, so the values
 * depend on the order of the draws: a draw added or removed early changes what comes after it. The
 * queries that feed the loops are ordered by ID, which ties the draws to the same rows on each
 * run.
 */
#include "VendorDetailsGenerator.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <cmath>

namespace tavrin::test {

namespace {

const char* const kPolicies[] = {"Deposit is not refundable.", "Full refund up to 30 days before the event.",
                                 "Half the deposit back up to 60 days before.", "No cancellation after the tasting."};
const char* const kVendorNotes[] = {"Set up two hours before.", "Needs a power outlet near the stage.",
                                    "Confirm the head count a week ahead.", "Parking for the van at the back door."};
const char* const kDeliveryPlaces[] = {"Loading dock at the back", "Front entrance", "Kitchen door", "Garden tent"};

class VendorDetails {
public:
    // The constant gives this class a sequence different from that of a generator started with the
    // bare seed.
    VendorDetails(CDBConnection& db, quint32 seed) : db_(db), rng_(seed ^ 0x7e4d0125u) {}

    void run()
    {
        quotes();
        businesses();
        contacts();
    }

private:
    // Gives 0 to n - 1, so n must be above zero.
    int pick(int n) { return int(rng_.bounded(n)); }
    // pick(100) gives 0 to 99, so chance(33) holds for the 33 values 0 to 32.
    bool chance(int percent) { return pick(100) < percent; }
    template <size_t N> QString any(const char* const (&pool)[N]) { return QString::fromUtf8(pool[pick(int(N))]); }
    // Gives numbers from 555-200-1000 to 555-999-9999.
    QString phone() { return QStringLiteral("555-%1-%2").arg(200 + pick(800)).arg(1000 + pick(9000)); }

    // Contracted quotes get a schedule adding up to their items; a third of the others delivery
    // details only.
    void quotes()
    {
        // Coalesce makes the total 0 for a quote without items, so schedule() gets a number in
        // that case too.
        const QList<QSqlRecord> sheets = db_.select(QStringLiteral(
            "SELECT a.BusinessAssignmentID, a.Selected, p.\"Date\", p.Address, "
            "(SELECT Coalesce(Sum(i.Price * i.Qty), 0) FROM ExpenseItems i WHERE i.BusinessAssignmentID = a.BusinessAssignmentID) "
            "FROM BusinessPartyAssignments a JOIN ExpenseCategories c USING (CategoryID) JOIN Parties p USING (PartyID) "
            "WHERE a.WorksheetType = 2 ORDER BY a.BusinessAssignmentID"));
        for (const QSqlRecord& s : sheets) {
            const bool contracted = s.value(1).toInt() != 0;
            // A contracted quote skips the draw, because the left side of the condition already
            // decides.
            if (!contracted && !chance(33)) continue;
            QDate event = QDate::fromString(s.value(2).toString(), Qt::ISODate);
            // A party without a readable date gets one from 1 June 2026 to 179 days later, 27
            // November, so that the due dates have something to count back from.
            if (!event.isValid()) event = QDate(2026, 6, 1).addDays(pick(180));
            const QString address = chance(50) ? s.value(3).toString() : any(kDeliveryPlaces);
            // Delivery falls on the day of the event or the day before, on the hour or half hour
            // from 08:00:00 to 17:30:00. A braced list is evaluated from left to right, which
            // keeps the order of the draws fixed.
            db_.execute(QStringLiteral("UPDATE BusinessPartyAssignments SET DeliveryDate = ?, DeliveryTime = ?, DeliveryAddress = ?, "
                                       "CancellationPolicy = ?, Notes = ? WHERE BusinessAssignmentID = ?"),
                        {event.addDays(-pick(2)).toString(Qt::ISODate),
                         QStringLiteral("%1:%2:00").arg(8 + pick(10), 2, 10, QLatin1Char('0')).arg(pick(2) * 30, 2, 10, QLatin1Char('0')),
                         address, chance(80) ? QVariant(any(kPolicies)) : QVariant(),
                         chance(60) ? QVariant(any(kVendorNotes)) : QVariant(), s.value(0)});
            if (contracted) schedule(s.value(0).toLongLong(), event, s.value(4).toDouble());
        }
    }

    // Deposit, sometimes one or two payments, and the balance, due before the event.
    void schedule(qint64 sheet, const QDate& event, double total)
    {
        // Rounding down to whole units leaves the remainder to the balance. A total of 1003 gives
        // a quarter of 250; with both payments drawn that is 250 + 250 + 125, and the balance is
        // 378. A total below 4, such as 3, gives no deposit and a balance of 3.
        const double quarter = std::floor(total / 4);
        const double deposit = quarter, pay1 = chance(50) ? quarter : 0, pay2 = pay1 > 0 && chance(40) ? quarter / 2 : 0;
        const double balance = std::max(0.0, total - deposit - pay1 - pay2);
        auto due = [&event](int daysBefore) { return event.addDays(-daysBefore).toString(Qt::ISODate); };
        // An amount of zero gets a null due date. The number of days is drawn before the call, so
        // it uses up a random number even then.
        auto dueIf = [&due](double amount, int daysBefore) { return amount > 0 ? QVariant(due(daysBefore)) : QVariant(); };
        // The ranges of days do not overlap, so the instalments fall due in order: the deposit 120
        // to 179 days before the event, the first payment 60 to 89, the second 30 to 44 and the
        // balance 0 to 13.
        db_.execute(QStringLiteral("UPDATE BusinessPartyAssignments SET Deposit = ?, DepositDue = ?, DepositPaid = ?, "
                                   "Pay1 = ?, Pay1Due = ?, Pay1Paid = ?, Pay2 = ?, Pay2Due = ?, Pay2Paid = ?, "
                                   "Balance = ?, BalanceDue = ?, BalancePaid = ? WHERE BusinessAssignmentID = ?"),
                    {deposit, dueIf(deposit, 120 + pick(60)), chance(70) ? 1 : 0, pay1, dueIf(pay1, 60 + pick(30)),
                     pay1 > 0 && chance(40) ? 1 : 0, pay2, dueIf(pay2, 30 + pick(15)), pay2 > 0 && chance(20) ? 1 : 0, balance,
                     dueIf(balance, pick(14)), balance > 0 && chance(25) ? 1 : 0, sheet});
    }

    // Faxes on half the businesses; the first loses its category, the second gets three; one
    // more business is hidden from the lists.
    void businesses()
    {
        const QList<QSqlRecord> rows = db_.select(QStringLiteral(
            "SELECT BusinessID FROM Businesses WHERE IsBudget = 0 AND IsActual = 0 ORDER BY BusinessID"));
        for (const QSqlRecord& b : rows)
            if (chance(50)) db_.execute(QStringLiteral("UPDATE Businesses SET Fax = ? WHERE BusinessID = ?"), {phone(), b.value(0)});
        // Both rows are needed below; with fewer than two businesses the category changes are left
        // out.
        if (rows.size() >= 2) {
            db_.execute(QStringLiteral("DELETE FROM CategoriesToBusinesses WHERE BusinessID = ?"), {rows[0].value(0)});
            // Adds the two lowest category IDs that the business does not have yet, so one
            // category becomes three.
            db_.execute(QStringLiteral("INSERT OR IGNORE INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) "
                                       "SELECT ?, BusinessCategoryID FROM BusinessCategories WHERE BusinessCategoryID NOT IN "
                                       "(SELECT BusinessCategoryID FROM CategoriesToBusinesses WHERE BusinessID = ?) "
                                       "ORDER BY BusinessCategoryID LIMIT 2"),
                        {rows[1].value(0), rows[1].value(0)});
        }
        // Inserted after the query above has run, so the fax loop does not meet this business and
        // its fax is set here. The returned ID links its category and contact below.
        const qint64 hidden = db_.insert(QStringLiteral(
            "INSERT INTO Businesses (BusinessName, Address, City, State, PostalCode, Country, BusinessPhone, Fax, WWW, IsVisible) "
            "VALUES ('Old Mill Caterers', '2 Mill Rd', 'Salem', 'MA', '01970', 'USA', ?, ?, '', 0)"),
            {phone(), phone()});
        db_.execute(QStringLiteral("INSERT INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) "
                                   "SELECT ?, min(BusinessCategoryID) FROM BusinessCategories"),
                    {hidden});
        db_.execute(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName, JobTitle, Phone) "
                                   "VALUES (?, 'Ruth Miller', 'Owner', '555-0190')"),
                    {hidden});
    }

    void contacts()
    {
        for (const QSqlRecord& c : db_.select(QStringLiteral("SELECT ContactID FROM BusinessContacts ORDER BY ContactID"))) {
            // The three draws come before the test, so a contact that is skipped uses up three
            // numbers as well. The phone numbers are drawn later, for the kinds that came up.
            const bool mobile = chance(30), pager = chance(10), fax = chance(15);
            if (!mobile && !pager && !fax) continue;
            db_.execute(QStringLiteral("UPDATE BusinessContacts SET Mobile = ?, Pager = ?, Fax = ? WHERE ContactID = ?"),
                        {mobile ? QVariant(phone()) : QVariant(), pager ? QVariant(phone()) : QVariant(),
                         fax ? QVariant(phone()) : QVariant(), c.value(0)});
        }
    }

    CDBConnection& db_;
    QRandomGenerator rng_;
};

} // namespace

void addVendorDetails(CDBConnection& db, quint32 seed) { VendorDetails(db, seed).run(); }

} // namespace tavrin::test
