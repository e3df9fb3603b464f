#pragma once
#include "BudgetRecords.h"
#include "DbError.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

class CDBConnection;
class Transaction;

// What the worksheet editor is asked to open: the party and category, and which worksheet,
// by the key of the master budget's money column ("Budget", "Actual", "Payments") or, with
// the key "", the quote `businessAssignmentId` (the party vendors screen).
struct WorksheetRequest {
    long partyId = 0;
    QString category;
    long categoryId = 0;
    bool vendorRequired = false;
    QString colKey;
    long businessAssignmentId = 0;
};

// One opening of the worksheet editor: its own connection with one transaction, open from
// open() until ok() or cancel(); going away undoes whatever is still open. Everything the
// window writes goes through connection() inside that transaction, whose write lock is taken
// by the first change: an editor that is only open holds up no other writer.
class WorksheetSession {
public:
    explicit WorksheetSession(WorksheetRequest request);
    ~WorksheetSession();
    WorksheetSession(const WorksheetSession&) = delete;
    WorksheetSession& operator=(const WorksheetSession&) = delete;

    static QString noVendorMessage(const QString& category);

    // Begins the transaction and finds the worksheet. It opens only where it could write: the
    // write lock is asked for (waiting for another writer as every write does) and given back
    // at once; when it stays taken the user is told the database is busy and false comes back.
    // A category that needs a vendor but has no contracted quote, asked for "Actual" or
    // "Payments", gets the warning and false: rolled back, nothing to show and no sums to
    // store. Other failures are shown and the opening goes on.
    bool open();

    const WorksheetRequest& request() const { return request_; }
    CDBConnection& connection() { return *cnn_; }
    bool isOpen() const { return open_; }
    // Takes the write lock now, before a change is written; false (told) when another program
    // keeps it, so the change can stay where the user typed it.
    bool beginWriting();
    // After an entry has been dealt with: when nothing of the user's was written since the lock
    // was taken (an answer keeping another program's value, an entry equal to what is stored),
    // the lock is given back, so that no other program is held up for nothing. What was worked
    // out meanwhile goes with it; it is worked out again when the worksheet is kept.
    void giveBackUnlessWritten();
    // Something of the user's was written by other means (an item cell, the item dialogs).
    void noteWritten() { userWrote_ = true; }
    // While the window loads, what it writes back (rates as shown, the balance) is not written:
    // such worked-out values are worked out again from the rows as they are when the worksheet
    // is kept, and written only where they differ from what is stored, so another program's
    // values survive an editor that was only looked at.
    void setLoading(bool loading) { loading_ = loading; }

    long worksheetId() const { return worksheetId_; }
    WorksheetType kind() const { return kind_; }
    QString businessName() const { return businessName_; }
    bool contracted() const { return contracted_; }
    // The "Delivery and Payment Information" page can be used / is the one shown first.
    bool paymentPageAvailable() const { return paymentPage_; }
    bool opensOnPaymentPage() const { return startOnPayments_; }
    // Actual-costs worksheets show and edit each item's Purchased flag.
    bool showsPurchased() const { return kind_ == wtActualCosts; }
    QString caption() const;

    // The worksheet row: delivery, notes, rates and payment schedule. Read while loading, it is
    // what the window shows, against which another program's later changes are found.
    std::optional<QSqlRecord> header();
    // Stores one column of the worksheet row (a name from this program, never user text).
    void writeHeader(const QString& column, const QVariant& value);
    // The balance follows the other figures again (after a change of the total, an amount or a
    // due date): it is worked out from the rows as they are when the worksheet is kept.
    void balanceWorkedOut()
    {
        if (!loading_) balanceTyped_ = false;
    }
    bool balanceTyped() const { return balanceTyped_; }

    // Whether `value`, entered for `column`, may replace what is stored: where another program
    // stored a value of its own since the window showed the column, the user is asked first.
    // False when the user keeps the other program's value, which `value` then holds. Call it
    // holding the write lock (beginWriting()), so that nothing changes between asking and writing.
    bool mayReplace(const QString& column, QVariant& value);
    static QString replaceQuestion(const QString& column);
    // Whether another program stored a value of its own in `column` since the window showed it.
    bool changedElsewhere(const QString& column);
    // Whether mayReplace() found a value of another program since the last call: the window
    // then shows the worksheet as it is stored again.
    bool takeOthersChanged() { return std::exchange(othersChanged_, false); }

    // Whether every money figure of the party still fits once the worksheet row's columns hold
    // these values (or the item's column this value): tried inside the transaction and undone.
    // A value no further from zero than the stored one is let through when the figures were
    // beyond money already. The first of `columns` is the one entered.
    bool moneyFitsWithHeader(const QList<QPair<QString, QVariant>>& columns);
    bool moneyFitsWithItem(const QVariant& itemId, const QString& column, const QVariant& value);

    // The items grid's statement (bind the worksheet id).
    static QString itemsSql();
    // Every Paid By name used on the party's worksheets, this transaction's edits included.
    QStringList paidByNames();

    bool changed() const { return changed_; }
    void setChanged() { changed_ = true; }
    void clearChanged() { changed_ = false; }
    bool outcome() const { return outcome_; }

    // Keep (outcome true) or undo (outcome false) every change; the connection is closed. OK
    // first writes the worked-out values that differ from what is stored and the category's
    // sums, in the same transaction; it answers false (told, still open) when what it had to
    // write could not be. Sums that cannot be worked out are told by storeSumsOnReturn(); the
    // stored ones stay.
    bool ok();
    void cancel();

    // After the transaction ended: stores the category's sums from the edited worksheet when
    // it was opened from a money column or is the contracted quote (after OK they are stored
    // already). False when nothing was stored because a read failed (reported once; the stored
    // sums stay).
    bool storeSumsOnReturn();

private:
    void findWorksheet();
    void close();
    bool writeColumn(const QString& column, const QVariant& value);   // true when the stored value changed
    QVariant stored(const QString& column);
    // Writes the worked-out values (rates as the fields hold them, the balance unless typed) that
    // differ from what is stored, worked out from the rows as they are, under the write lock.
    void writeWorkedOut();
    QList<QPair<QString, QVariant>> workedOutDifferences();
    bool storesSums() const;
    bool moneyFitsAfter(const std::function<void()>& trial, const QString& storedSql, const QVariantList& key,
                        const QVariant& entered);

    WorksheetRequest request_;
    std::unique_ptr<CDBConnection> cnn_;
    bool open_ = false;
    bool loading_ = false;
    QSqlRecord seen_;             // the worksheet row as shown, with what this editor wrote since
    QSqlRecord seenBeforeLock_;   // the same when the lock was taken, for a lock given back
    bool holding_ = false;        // the lock taken by beginWriting()
    bool userWrote_ = false;      // something of the user's is written and not yet kept
    bool othersChanged_ = false;
    bool balanceTyped_ = false;   // the stored balance is the one the user typed
    std::optional<bool> sumsStored_;   // set by OK
    std::optional<DbError> sumsFailure_;   // why OK stored no sums, told after the window
    long worksheetId_ = 0;
    WorksheetType kind_ = wtBudget;
    QString businessName_;
    bool contracted_ = false;
    bool paymentPage_ = true;
    bool startOnPayments_ = false;
    bool changed_ = false;
    bool outcome_ = false;
};

// The worksheet editor's own sums: the grand total of one worksheet as the editor shows it,
// stored as Budget (kind 0) or as Actual and PaymentsMade, on `cnn` (inside whatever transaction
// it holds), only where they differ from what is stored; true when it wrote. Nothing is stored
// when a read fails or a sum is beyond what money holds; the failure passes to the caller as DbError.
bool storeWorksheetSums(CDBConnection& cnn, long categoryId, long worksheetId, WorksheetType kind, bool vendorRequired);
// The same on a connection of its own.
void storeWorksheetSums(long categoryId, long worksheetId, WorksheetType kind, bool vendorRequired);

} // namespace tavrin
