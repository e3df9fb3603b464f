#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tavrin {

// How a stored value is shown and edited. Price is money per unit, which keeps the four
// decimals money holds where Money is shown and stored to the currency's own.
enum class ValueKind { Text, Bool, Date, Time, DateTime, Int, Number, Money, Price, Choice, Ellipsis };

// One column of a RecordGridModel, keyed by the name the SELECT gives it.
struct GridColumn {
    QString name;                 // field name in the statement (an alias is fine)
    QString header;               // empty = the name
    ValueKind kind = ValueKind::Text;
    bool writable = false;
    QString table;                // where a committed cell is written; empty = the model's table
    QString column;               // the stored column; empty = the name
    bool hidden = false;
    bool summed = false;          // added up in the totals row
    QList<QPair<QString, QVariant>> choices;   // Choice: text shown, value stored
    // Ellipsis: the "..." button; gets the stored value and answers the new one (nullopt = keep).
    std::function<std::optional<QVariant>(int row, const QVariant& current)> ellipsis;
    // Choice: when set, the drop-down also takes typed text. Text matching a listed choice
    // (trimmed, case ignored) takes that choice; any other trimmed text (blank included) is
    // answered here with the value to store (nullopt refuses it and keeps the cell). A new
    // value joins the list at once.
    std::function<std::optional<QVariant>(const QString& typed)> typed;
    // Text: a name kept unique. Answers the refusal shown when `typed` names another row's
    // entry, the message adding that name gives; "" when the name is free.
    std::function<QString(int row, const QString& typed)> takenName;

    QString headerText() const { return header.isEmpty() ? name : header; }
    QString storedColumn() const { return column.isEmpty() ? name : column; }
};

} // namespace tavrin
