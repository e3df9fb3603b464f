#pragma once
#include "BudgetRecords.h"
#include "RecordGridModel.h"

#include <QMap>
#include <QPair>

#include <functional>

class QAbstractItemDelegate;

namespace tavrin {

// The worksheet editor's items grid: one row per item of one worksheet, each committed cell
// stored at once. Total is Qty × Unit Price and follows every edit of either; an emptied
// price or quantity is stored as 0. Actual-costs worksheets also show Purchased.
class WorksheetItemsModel : public RecordGridModel {
    Q_OBJECT
public:
    // Paid By is a drop-down of `paidByNames` that also takes a typed name.
    WorksheetItemsModel(CDBConnection& cnn, bool withPurchased, const QStringList& paidByNames, QObject* parent = nullptr);

    // The Paid By editor for a list of names: a typed name is stored as typed, a blank as none.
    static QAbstractItemDelegate* paidByDelegate(const QStringList& names, QObject* parent);

    // Reads the worksheet's items; throws DbError when that fails.
    void load(long worksheetId);
    // The lines as the grid shows them, for the totals (rates not set).
    QList<ItemLine> lines() const;
    // The first row whose Item equals the name (letter case ignored), else -1.
    int rowOfItem(const QString& item) const;
    bool withPurchased() const { return withPurchased_; }

    // Asked before a price, quantity or flag is stored (item id, stored column, value): whether
    // every figure the entry changes still fits in money. It tells the user when not; the
    // entry is then not stored.
    using MoneyCheck = std::function<bool(const QVariant& itemId, const QString& column, const QVariant& stored)>;
    void setMoneyCheck(MoneyCheck check) { moneyCheck_ = std::move(check); }

    // Asked before a typed cell is written: whether the write lock can be had now (the user is
    // told when not). A cell typed while another program keeps the lock keeps what was typed and
    // is written by writeKept().
    void setWriteGate(std::function<bool()> gate) { writeGate_ = std::move(gate); }
    // Writes the cells kept while the lock was taken (at the next edit and at OK); false when
    // one of them still could not be written.
    bool writeKept();
    bool holdsKept() const { return !kept_.isEmpty(); }

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Currency lineTotal(int row) const;
    // The cell's value as shown: kept while not yet written, else stored.
    QVariant shown(int row, const QString& name) const;
    bool moneyFits(const QModelIndex& index, const QVariant& value, int role) const;
    CDBConnection& db_;
    long worksheetId_ = 0;
    bool withPurchased_;
    MoneyCheck moneyCheck_;
    std::function<bool()> writeGate_;
    QMap<QPair<qlonglong, QString>, QVariant> kept_;   // (ItemID, column) → what was typed
};

} // namespace tavrin
