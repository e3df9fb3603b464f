/*
 * Runs the editing of one worksheet as a single database transaction that ends in ok() or
 * cancel(). open() finds the worksheet and starts a transaction that takes the write lock at its
 * first write; header() remembers the loaded row in seen_, against which later entries are
 * compared to notice another program's changes. beginWriting() takes the lock and
 * giveBackUnlessWritten() returns it if the user stored nothing. ok() adds the worked-out rates
 * and balance and the category's sums, then commits. The free functions at the end compute those
 * sums, also for storeSumsOnReturn() once the session's connection is closed.
 */
#include "WorksheetSession.h"
#include "BudgetRollUp.h"
#include "CDBConnection.h"
#include "MoneyTrial.h"
#include "PartyMoney.h"
#include "Prompt.h"
#include "WorksheetFigures.h"

#include <QHash>
#include <QMap>
#include <utility>

namespace tavrin {

namespace {
// Serves both as the select list and as the list of columns that may be put into an SQL text by
// name. The assertions split it at comma and space, so a new column needs exactly that separator.
const QString kWorksheetColumns = QStringLiteral(
    "DeliveryDate, DeliveryTime, DeliveryAddress, CancellationPolicy, Notes, Tax, Tip, Deposit, DepositDue, DepositPaid, "
    "Pay1, Pay1Due, Pay1Paid, Pay2, Pay2Due, Pay2Paid, Balance, BalanceDue, BalancePaid");

void showFailure(const DbError& e) { prompt().message(e.text, MsgIcon::None); }
} // namespace

WorksheetSession::WorksheetSession(WorksheetRequest request) : request_(std::move(request)) {}

WorksheetSession::~WorksheetSession() = default;   // closing the connection rolls back what is still open

QString WorksheetSession::noVendorMessage(const QString& category)
{
    return QStringLiteral("You must first select a prefered party vendor for ") + category + QStringLiteral(" ") +
           QStringLiteral("before you can view the actual quote!  To do this, click on the Party Vendors icon on the left ") +
           QStringLiteral("and then select the party vendor that you will use for this expense category.");
}

// Answers false, with the connection closed again, when the lock cannot be had or when a
// contracted vendor is required and none is found. Otherwise the session stays open until ok(),
// cancel() or the destructor.
bool WorksheetSession::open()
{
    cnn_ = std::make_unique<CDBConnection>();
    try {
        // Whether the lock can be had now, waiting for another writer as every write does; it is
        // given back at once and taken again by the first change.
        cnn_->beginTransaction();
        cnn_->rollback();
        cnn_->beginTransactionAtFirstWrite();
        // Set only once the lasting transaction has begun, since close() rolls back on the
        // strength of this flag.
        open_ = true;
    } catch (const DbError& e) {
        showFailure(e);
        close();
        return false;
    }
    const QString& key = request_.colKey;
    const bool actual = key == QLatin1String("Actual") || key == QLatin1String("Payments");
    // With a vendor required, the actual costs and payments are those of the selected quote, so
    // that quote is opened in place of an actual-costs worksheet. Both keys open the same
    // worksheet; Payments only starts on another page.
    if (actual && request_.vendorRequired) {
        kind_ = wtQuote;
        std::optional<QSqlRecord> quote;
        try {
            quote = cnn_->selectOne(
                QStringLiteral("SELECT BusinessAssignmentID, BusinessName FROM Businesses INNER JOIN BusinessPartyAssignments "
                               "ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
                               "WHERE CategoryID = ? AND WorksheetType = ? AND Selected <> 0 ORDER BY BusinessAssignmentID"),
                {qlonglong(request_.categoryId), int(wtQuote)});
        } catch (const DbError& e) {
            showFailure(e);
        }
        if (!quote) {
            prompt().message(noVendorMessage(request_.category), MsgIcon::Warning);
            close();
            return false;
        }
        contracted_ = true;
        worksheetId_ = long(quote->value(0).toLongLong());
        businessName_ = quote->value(1).toString();
        startOnPayments_ = key == QLatin1String("Payments");
        return true;
    }
    try {
        findWorksheet();
    } catch (const DbError& e) {
        showFailure(e);
    }
    return true;
}

// Picks the worksheet by the request's key: an empty key means the quote whose id the request
// carries, Budget the category's budget worksheet, and anything else its actual-costs worksheet.
// Payments without a required vendor therefore lands on actual costs too. A failure is thrown to
// open().
void WorksheetSession::findWorksheet()
{
    const QString& key = request_.colKey;
    const qlonglong category = request_.categoryId;
    if (key.isEmpty()) {
        // Set before the lookup, so the id stands even if no row comes back; only the name and the
        // contracted flag depend on the row. kind_ is not set on this path, which is why the sums
        // take wtQuote for an empty key.
        worksheetId_ = request_.businessAssignmentId;
        const auto quote = cnn_->selectOne(
            QStringLiteral("SELECT Businesses.BusinessID, BusinessName, Selected FROM Businesses INNER JOIN BusinessPartyAssignments "
                           "ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
                           "WHERE BusinessPartyAssignments.BusinessAssignmentID = ?"),
            {qlonglong(worksheetId_)});
        if (quote) {
            businessName_ = quote->value(1).toString();
            contracted_ = quote->value(2).toLongLong() != 0;
        }
        return;
    }
    paymentPage_ = false;
    if (key == QLatin1String("Budget")) {
        kind_ = wtBudget;
        // With no worksheet of this type there is no value to convert, and toLongLong() gives 0 as
        // the worksheet id.
        worksheetId_ = long(cnn_->scalar(QStringLiteral("SELECT BusinessPartyAssignments.BusinessAssignmentID FROM Businesses "
                                                        "INNER JOIN BusinessPartyAssignments "
                                                        "ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
                                                        "WHERE CategoryID = ? AND WorksheetType = ? ORDER BY BusinessAssignmentID"),
                                         {category, int(wtBudget)})
                                .toLongLong());
    } else {
        kind_ = wtActualCosts;
        worksheetId_ = long(cnn_->scalar(QStringLiteral("SELECT BusinessAssignmentID FROM BusinessPartyAssignments "
                                                        "WHERE CategoryID = ? AND WorksheetType = ? ORDER BY BusinessAssignmentID"),
                                         {category, int(wtActualCosts)})
                                .toLongLong());
    }
}

QString WorksheetSession::caption() const
{
    const QString& key = request_.colKey;
    if (key == QLatin1String("Budget")) return QStringLiteral("Budget for ") + request_.category;
    // The vendor test mirrors open(): with a vendor required, Actual and Payments show a quote and
    // fall through to the caption that names the business.
    if ((key == QLatin1String("Actual") || key == QLatin1String("Payments")) && !request_.vendorRequired)
        return QStringLiteral("Actual Costs for ") + request_.category;
    return QStringLiteral("Quote from ") + businessName_ + QStringLiteral(" for ") + request_.category;
}

std::optional<QSqlRecord> WorksheetSession::header()
{
    auto row = cnn_->selectOne(QStringLiteral("SELECT %1 FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?").arg(kWorksheetColumns),
                               {qlonglong(worksheetId_)});
    // Only a read during loading sets what the user has seen. Were a later read to do so, another
    // program's change would enter seen_ unnoticed and mayReplace() would not ask.
    if (row && loading_) seen_ = *row;
    return row;
}

bool WorksheetSession::beginWriting()
{
    try {
        // Copied only when the lock is not yet held: a second call would otherwise take in values
        // this editor has written since, and giveBackUnlessWritten() would restore those after
        // rolling them back.
        if (!holding_) seenBeforeLock_ = seen_;
        cnn_->takeWriteLock();
        holding_ = true;
        return true;
    } catch (const DbError& e) {
        showFailure(e);
        return false;
    }
}

// Lets other programs write again when the lock was taken but the user's entry changed nothing.
// Once userWrote_ is set the lock is held on to, because a rollback would lose the user's entries.
void WorksheetSession::giveBackUnlessWritten()
{
    if (!open_ || !holding_ || userWrote_) return;
    cnn_->rollback();
    cnn_->beginTransactionAtFirstWrite();
    holding_ = false;
    // The rollback undid any write made under the lock, so the remembered row must go back with
    // it; otherwise the next comparison would blame another program for the difference.
    seen_ = seenBeforeLock_;
}

void WorksheetSession::writeHeader(const QString& column, const QVariant& value)
{
    if (loading_) return;   // worked out again when the worksheet is kept
    // userWrote_ is set only when the row really changed, so entering the same value again does
    // not hold the lock. A DbError goes on to the caller.
    if (writeColumn(column, value)) userWrote_ = true;
    // Set even if the typed balance equals the stored one: from here on workedOutDifferences()
    // leaves the balance as the user entered it.
    if (column == QLatin1String("Balance")) balanceTyped_ = true;
}

namespace {
// Two stored values of one column mean the same: none and an empty text alike, numbers by value.
bool sameStored(const QVariant& a, const QVariant& b)
{
    // An empty text equals NULL, but 0 does not: NULL against 0 gives true and false here and so
    // counts as different. Text that reads as a number is compared by value, so "10" and 10.0 are
    // the same.
    const bool aNone = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bNone = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aNone || bNone) return aNone == bNone;
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
    if (aNumber && bNumber) return x == y;
    return a.toString() == b.toString();
}

const QHash<QString, QString>& columnWords()
{
    // Built once, at the first call. A column missing here would appear in the question under its
    // database name, as replaceQuestion() falls back on the column itself.
    static const QHash<QString, QString> words{
        {QStringLiteral("DeliveryDate"), QStringLiteral("the delivery date")},
        {QStringLiteral("DeliveryTime"), QStringLiteral("the delivery time")},
        {QStringLiteral("DeliveryAddress"), QStringLiteral("the delivery address")},
        {QStringLiteral("CancellationPolicy"), QStringLiteral("the cancellation policy")},
        {QStringLiteral("Notes"), QStringLiteral("the notes")},
        {QStringLiteral("Tax"), QStringLiteral("the tax rate")},
        {QStringLiteral("Tip"), QStringLiteral("the tip rate")},
        {QStringLiteral("Deposit"), QStringLiteral("the deposit")},
        {QStringLiteral("DepositDue"), QStringLiteral("the deposit's due date")},
        {QStringLiteral("DepositPaid"), QStringLiteral("whether the deposit is paid")},
        {QStringLiteral("Pay1"), QStringLiteral("payment 1")},
        {QStringLiteral("Pay1Due"), QStringLiteral("payment 1's due date")},
        {QStringLiteral("Pay1Paid"), QStringLiteral("whether payment 1 is paid")},
        {QStringLiteral("Pay2"), QStringLiteral("payment 2")},
        {QStringLiteral("Pay2Due"), QStringLiteral("payment 2's due date")},
        {QStringLiteral("Pay2Paid"), QStringLiteral("whether payment 2 is paid")},
        {QStringLiteral("Balance"), QStringLiteral("the balance")},
        {QStringLiteral("BalanceDue"), QStringLiteral("the balance's due date")},
        {QStringLiteral("BalancePaid"), QStringLiteral("whether the balance is paid")},
    };
    return words;
}
} // namespace

QString WorksheetSession::replaceQuestion(const QString& column)
{
    return QStringLiteral("Another program has changed ") + columnWords().value(column, column) +
           QStringLiteral(" of this worksheet since you opened it.  Do you want to replace its value with yours?");
}

QVariant WorksheetSession::stored(const QString& column)
{
    // A column name cannot be bound as a value and is put into the SQL text, so only names from
    // the list are allowed.
    Q_ASSERT(kWorksheetColumns.split(QStringLiteral(", ")).contains(column));
    return cnn_->scalar(QStringLiteral("SELECT \"%1\" FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?").arg(column),
                        {qlonglong(worksheetId_)});
}

bool WorksheetSession::changedElsewhere(const QString& column)
{
    try {
        // A column that was never loaded cannot be judged and counts as unchanged, without a read
        // of the database.
        return seen_.indexOf(column) >= 0 && !sameStored(stored(column), seen_.value(column));
    } catch (const DbError&) {
        return false;   // the write that follows meets the same failure and is told
    }
}

// Decides whether `value` may overwrite the column, asking only if the stored value is neither the
// one seen nor the one entered. Say a deposit was seen as 100, is now stored as 150 and 200 is
// entered: the user is asked. On No, `value` and seen_ both become 150 and the answer is false, so
// the caller can show 150 and the same change is not asked about again.
bool WorksheetSession::mayReplace(const QString& column, QVariant& value)
{
    QVariant stored;
    try {
        stored = this->stored(column);
    } catch (const DbError& e) {
        showFailure(e);
        return true;   // the write that follows meets the same failure and is told
    }
    if (seen_.indexOf(column) < 0 || sameStored(stored, seen_.value(column))) return true;
    // Noted before the next test, so a change elsewhere is recorded even where both sides arrived
    // at the same value and no question is needed.
    othersChanged_ = true;
    if (sameStored(stored, value)) return true;
    if (prompt().question(replaceQuestion(column), YesNo, No, MsgIcon::Question) == Yes) return true;
    seen_.setValue(column, stored);
    value = stored;
    return false;
}

bool WorksheetSession::writeColumn(const QString& column, const QVariant& value)
{
    Q_ASSERT(kWorksheetColumns.split(QStringLiteral(", ")).contains(column));
    // IS NOT compares NULL like any other value, where <> would never match a NULL and leave such
    // a row unwritten. A row that already holds the value is not touched, so the count tells
    // whether anything changed.
    const int changed = cnn_->execute(
        QStringLiteral("UPDATE BusinessPartyAssignments SET \"%1\" = ? WHERE BusinessAssignmentID = ? AND \"%1\" IS NOT ?").arg(column),
        {value, qlonglong(worksheetId_), value});
    // Keeps the remembered row in step with this editor's own writes; without it mayReplace()
    // would take them for another program's.
    if (seen_.indexOf(column) >= 0) seen_.setValue(column, value);
    return changed > 0;
}

// What loading works out (the rates as the fields hold them, the balance from the lines and
// the instalments), worked out now from the rows as they are, where it differs from them.
QList<QPair<QString, QVariant>> WorksheetSession::workedOutDifferences()
{
    const auto stored = cnn_->selectOne(
        QStringLiteral("SELECT %1 FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?").arg(kWorksheetColumns),
        {qlonglong(worksheetId_)});
    // Without the row there is nothing to compare with, so nothing counts as different.
    if (!stored) return {};
    QList<ItemLine> lines;
    for (const QSqlRecord& r : cnn_->select(QStringLiteral("SELECT Price, Qty, Tax, Tip, Purchased FROM ExpenseItems "
                                                           "WHERE BusinessAssignmentID = ? ORDER BY Item, ItemID"),
                                            {qlonglong(worksheetId_)}))
        lines.append(ItemLine::fromRecord(r));
    QMap<QString, QVariant> workedOut;   // the last value loading writes to each column
    // A scratch copy of the figures whose writes land in the map and not in the database. It has
    // no BalanceWorkedOut callback, so the balance arrives through the same function as the rates.
    WorksheetFigures figures([&](const QString& column, const QVariant& value) { workedOut.insert(column, value); });
    // The rates pass through single precision: a stored 8.1 comes back as about 8.10000038 and is
    // listed as different, while 8.25 is exact and is not. Once written, the rounded rate converts
    // to itself, so a second pass finds nothing.
    figures.load(*stored, lines);
    if (balanceTyped_) workedOut.remove(QStringLiteral("Balance"));
    QList<QPair<QString, QVariant>> differing;
    for (auto it = workedOut.cbegin(); it != workedOut.cend(); ++it)
        if (!sameStored(it.value(), stored->value(it.key()))) differing.append({it.key(), it.value()});
    return differing;
}

void WorksheetSession::writeWorkedOut()
{
    // Used by ok() and before each money trial, so it may run many times in a session; after the
    // first write the values agree and it ends here. A DbError is left to the caller.
    if (workedOutDifferences().isEmpty()) return;   // nothing to write: no lock taken
    cnn_->takeWriteLock();
    // Worked out again under the lock: nothing can change the rows between reading and writing.
    for (const auto& [column, value] : workedOutDifferences()) writeColumn(column, value);
}

// The entered value is judged against the stored one (`storedSql` reads it), so an amount
// beyond what money holds can always be lowered or cleared.
bool WorksheetSession::moneyFitsAfter(const std::function<void()>& trial, const QString& storedSql, const QVariantList& key,
                                      const QVariant& entered)
{
    try {
        writeWorkedOut();   // the trial is judged on the worksheet as it will be kept
        // The stored value has to be read before the trial, which writes over it. With 500 stored,
        // an entry of 300 is a step toward zero; 700 is not.
        const bool towardZero = closerToZero(entered, cnn_->scalar(storedSql, key));
        // The trial's writes are taken back, and with them what this editor saw itself store:
        // a later entry must not take the row as it is for another program's doing.
        const QSqlRecord seen = seen_;
        // The qualified name is needed: inside the class, moneyFitsAfter alone would find only
        // this member and not the free function. The trial makes the change, and the category's
        // party is then checked with it in place.
        const bool fits = tavrin::moneyFitsAfter(*cnn_, trial, [this] { return partyMoneyFits(*cnn_, request_.categoryId); }, towardZero);
        seen_ = seen;
        return fits;
    } catch (const DbError& e) {
        showFailure(e);
        // A database failure is shown but not reported as an amount that does not fit, as that
        // would turn the entry away for the wrong reason.
        return true;
    }
}

bool WorksheetSession::moneyFitsWithHeader(const QList<QPair<QString, QVariant>>& columns)
{
    if (columns.isEmpty()) return true;
    // The first column is the one entered; the others follow from it.
    const QString& entered = columns.first().first;
    Q_ASSERT(kWorksheetColumns.split(QStringLiteral(", ")).contains(entered));
    // The trial goes through writeColumn(), which also alters seen_; moneyFitsAfter() puts seen_
    // back afterwards. All columns are written before the check, so the entry is judged together
    // with what follows from it.
    return moneyFitsAfter([&] {
        for (const auto& [column, value] : columns) writeColumn(column, value);
    }, QStringLiteral("SELECT \"%1\" FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?").arg(entered),
       {qlonglong(worksheetId_)}, columns.first().second);
}

bool WorksheetSession::moneyFitsWithItem(const QVariant& itemId, const QString& column, const QVariant& value)
{
    static const QStringList moneyColumns{QStringLiteral("Price"), QStringLiteral("Qty"), QStringLiteral("Tax"),
                                          QStringLiteral("Tip"), QStringLiteral("Purchased")};
    // Stored names, so Price and not the grid's UnitPrice. Passing this list also settles that the
    // name may go into the SQL text below; other columns cannot change a sum and need no trial.
    if (!moneyColumns.contains(column)) return true;
    return moneyFitsAfter([&] {
        cnn_->execute(QStringLiteral("UPDATE ExpenseItems SET \"%1\" = ? WHERE ItemID = ?").arg(column), {value, itemId});
    }, QStringLiteral("SELECT \"%1\" FROM ExpenseItems WHERE ItemID = ?").arg(column), {itemId}, value);
}

QString WorksheetSession::itemsSql()
{
    // The grid reads its columns by these names, UnitPrice included, so an alias changed here has
    // to change there. NAMES is not one of SQLite's built-in collations and must be registered on
    // the connection that runs this. ItemID settles the order of equal names.
    return QStringLiteral("SELECT ItemID, BusinessAssignmentID, Tax, Tip, Item, Description, Price AS UnitPrice, Qty, "
                          "Qty * Price AS Total, PaidBy, Purchased FROM ExpenseItems "
                          "WHERE BusinessAssignmentID = ? ORDER BY Item COLLATE NAMES, ItemID");
}

// Collects the names used anywhere in the party, not just on this worksheet, leaving out NULL and
// empty ones. A DbError is left to the caller.
QStringList WorksheetSession::paidByNames()
{
    QStringList names;
    const auto rows = cnn_->select(
        QStringLiteral("SELECT DISTINCT ExpenseItems.PaidBy FROM (ExpenseCategories INNER JOIN BusinessPartyAssignments "
                       "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID) "
                       "INNER JOIN ExpenseItems ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
                       "WHERE ExpenseCategories.PartyID = ? AND ifnull(ExpenseItems.PaidBy, '') <> '' "
                       "ORDER BY ExpenseItems.PaidBy COLLATE NAMES"),
        {qlonglong(request_.partyId)});
    for (const QSqlRecord& r : rows) names.append(r.value(0).toString());
    return names;
}

bool WorksheetSession::storesSums() const
{
    // Budget, Actual and Payments feed the category's sums in every case. A quote opened by its id
    // does so only if it is the contracted one; the other quotes are mere offers and must not
    // alter the category.
    return !request_.colKey.isEmpty() || contracted_;
}

// Writes the worked-out values, then the sums that depend on them, and commits both together. When
// it answers false the session is still open, with its transaction not closed here, so OK can be
// tried again or the editing cancelled.
bool WorksheetSession::ok()
{
    std::optional<DbError> sumsFailure;
    try {
        writeWorkedOut();
        // The sums in the same transaction: the category's budget never stays behind its worksheet.
        if (storesSums()) {
            // An inner try, so that sums which cannot be stored, such as a total beyond what money
            // holds, do not cost the user the worksheet: the failure is put aside and the commit
            // still follows.
            try {
                const WorksheetType kind = request_.colKey.isEmpty() ? wtQuote : kind_;
                // A write takes the lock; worked out again under it, nothing can have changed since.
                if (storeWorksheetSums(*cnn_, request_.categoryId, worksheetId_, kind, request_.vendorRequired))
                    storeWorksheetSums(*cnn_, request_.categoryId, worksheetId_, kind, request_.vendorRequired);
            } catch (const DbError& e) {
                // A lock that cannot be had is different: it goes to the outer catch, nothing is
                // committed and ok() answers false.
                if (e.kind == DbError::Kind::Busy) throw;
                sumsFailure = e;
            }
        }
        cnn_->commit();
    } catch (const DbError& e) {
        showFailure(e);
        return false;
    }
    // Set only after the commit, so a filled sumsStored_ tells storeSumsOnReturn() that ok() has
    // already dealt with the sums. A worksheet that feeds no sums counts as stored.
    sumsStored_ = !sumsFailure;
    sumsFailure_ = sumsFailure;
    outcome_ = true;
    close();
    return true;
}

void WorksheetSession::cancel()
{
    outcome_ = false;
    close();
}

void WorksheetSession::close()
{
    // Skipped if no lasting transaction was begun, as when open() fails on the lock, or if close()
    // has already run; a repeated call is therefore harmless to the flags, which are simply
    // cleared again.
    if (open_) cnn_->rollback();   // nothing left after a commit
    open_ = false;
    holding_ = false;
    if (cnn_) cnn_->Close();
}

// Has two paths. After ok() it only reports how the sums went, showing a put-aside failure. After
// cancel() sumsStored_ is empty, and the sums are worked out from the worksheet as it stands in
// the database.
bool WorksheetSession::storeSumsOnReturn()
{
    if (sumsStored_) {
        // Told once the window has closed, as sums stored after it are.
        if (sumsFailure_) showFailure(*std::exchange(sumsFailure_, std::nullopt));
        return *sumsStored_;
    }
    if (!storesSums()) return true;
    const WorksheetType kind = request_.colKey.isEmpty() ? wtQuote : kind_;
    try {
        // The overload without a connection, because the session's own has been closed by now.
        storeWorksheetSums(request_.categoryId, worksheetId_, kind, request_.vendorRequired);
        return true;
    } catch (const DbError& e) {
        // After Cancel the worksheet is as it was: a sum that could not be stored is none of the
        // user's doing, and the stored sums stay.
        if (outcome_) showFailure(e);
        return false;
    }
}

void storeWorksheetSums(long categoryId, long worksheetId, WorksheetType kind, bool vendorRequired)
{
    // Opened for this one call and closed with it. Whether anything was written is not passed on
    // to the caller.
    CDBConnection cnn;
    storeWorksheetSums(cnn, categoryId, worksheetId, kind, vendorRequired);
}

// Works out a category's figures from one worksheet and stores those that differ. A budget
// worksheet feeds Budget; other kinds feed Actual and PaymentsMade. Answers whether it wrote,
// which ok() uses to run it a second time under the lock.
bool storeWorksheetSums(CDBConnection& cnn, long categoryId, long worksheetId, WorksheetType kind, bool vendorRequired)
{
    // Items and worksheets both have Tax and Tip: a flag on the item, a rate on the worksheet. The
    // aliases keep the two apart. A worksheet that does not belong to the category gives no rows.
    const auto rows = cnn.select(
        QStringLiteral("SELECT ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, ExpenseItems.Tax AS Tax, ExpenseItems.Tip AS Tip, "
        "ExpenseItems.Purchased AS Purchased, "
                       "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate "
                       "FROM ExpenseCategories INNER JOIN (BusinessPartyAssignments INNER JOIN ExpenseItems "
                       "ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID) "
                       "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
                       "WHERE ExpenseCategories.CategoryID = ? AND BusinessPartyAssignments.BusinessAssignmentID = ? "
                       "ORDER BY ExpenseItems.ItemID"),
        {qlonglong(categoryId), qlonglong(worksheetId)});
    QList<ItemLine> lines;
    for (const QSqlRecord& r : rows) lines.append(ItemLine::fromRecord(r));
    const WorksheetLinesSum sum = sumOfLines(lines);
    const Currency total = sum.totals.shown().grandTotal;
    // What has been paid starts as the purchased items on an actual-costs worksheet and as nothing
    // on other kinds. With a vendor required, the paid instalments of the schedule are added.
    Currency paid = kind == wtActualCosts ? sum.shownPurchased() : Currency();
    if (vendorRequired) {
        const auto schedule = cnn.selectOne(QStringLiteral("SELECT %1 FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?")
                                                .arg(QLatin1String(kPaymentScheduleColumns)),
                                            {qlonglong(worksheetId)});
        paid = schedule ? paid + shownBudgetFigure(paidInstalments(*schedule)) : Currency();
    }
    // Thrown before the first write, so figures beyond the range of money leave the stored sums as
    // they are.
    if (!total.isValid() || !paid.isValid()) throw moneyOutOfRangeError();
    // Written only where they differ: sums that stand take no lock.
    const auto stored = cnn.selectOne(QStringLiteral("SELECT Budget, Actual, PaymentsMade FROM ExpenseCategories WHERE CategoryID = ?"),
                                      {qlonglong(categoryId)});
    // A NULL never stands, not even against a total of 0: a category without a figure gets its 0
    // written, and only the next run finds it standing.
    const auto standing = [&](const char* column, const Currency& sum) {
        return stored && !stored->value(QLatin1String(column)).isNull() &&
               Currency::fromVariant(stored->value(QLatin1String(column))) == sum;
    };
    if (kind == wtBudget) {
        if (standing("Budget", total)) return false;
        cnn.execute(QStringLiteral("UPDATE ExpenseCategories SET Budget = ? WHERE CategoryID = ?"),
                    {total.toVariant(), qlonglong(categoryId)});
        return true;
    }
    // The two are written together, so both must stand for the write to be skipped. With Actual
    // right and PaymentsMade off, both are stored again.
    if (standing("Actual", total) && standing("PaymentsMade", paid)) return false;
    cnn.execute(QStringLiteral("UPDATE ExpenseCategories SET Actual = ?, PaymentsMade = ? WHERE CategoryID = ?"),
                {total.toVariant(), paid.toVariant(), qlonglong(categoryId)});
    return true;
}

} // namespace tavrin
