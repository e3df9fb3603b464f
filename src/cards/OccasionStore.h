#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tavrin {

class CDBConnection;

// One holiday-card occasion as the list shows it.
struct OccasionEntry {
    long partyId = 0;
    QString partyName;
    QVariant date;   // ISO text, or null

    // "Christmas - 12/25/2025": the name, " - " and the date in the context's date format.
    QString entryText() const;
};

// An occasion with the card bought for it.
struct OccasionRecord {
    long partyId = 0;
    QString partyName;
    QVariant date;          // ISO text, or null
    QString cardDescription, store, webSite, notes;
    QVariant qty;           // whole number, or null
    QVariant cost;          // money, or null
};

// One line of an occasion's yearly history: a same-named row with its card counts.
struct HistoryLine {
    QDate date;
    long total = 0;      // households marked to receive a card
    long sent = 0;       // households with a mailing date
    long received = 0;   // households whose card came in
    bool operator==(const HistoryLine&) const = default;
};

// The card-bought columns of an occasion written as their editors are left.
enum class OccasionText { CardDescription, Store, WebSite, Notes };

// The holiday-card occasions: Parties rows of the holiday-card event type. Name and date are
// unique together (the database refuses a second pair: DbError DuplicateKey).
class OccasionStore {
public:
    explicit OccasionStore(CDBConnection& cnn) : cnn_(cnn) {}

    // Newest first and names A to Z within a date (sort 0), or names A to Z and newest first;
    // hiding past occasions keeps today's.
    QList<OccasionEntry> list(bool hidePast, int sortHolidays);
    // With the view options of the settings ("HidePastHolidays", "SortHolidays").
    QList<OccasionEntry> list();
    std::optional<OccasionRecord> find(long partyId);

    void rename(long partyId, const QString& name);   // trimmed
    void setDate(long partyId, const QDate& date);
    void setText(long partyId, OccasionText column, const QString& text);   // trimmed
    void setQty(long partyId, const QVariant& qty);
    void setCost(long partyId, const QVariant& cost);
    void clearPicture(long partyId);
    // The occasion's row; its card rows, setups and merge rows go with it by cascade.
    void remove(long partyId);

    // Every row of any event type bearing the name, newest first, with its card counts.
    QList<HistoryLine> history(const QString& partyName);
    // The same-named row (any event type) with the latest date before the occasion's; 0 = none.
    long lastYearOccasion(long partyId);

    // Names already used by occasions, once each.
    QStringList occasionNames();
    // A new occasion with one envelope and one label setup per kind flagged for holiday cards.
    // The row is stored first; a failed setup is reported by `onSetupError` and the next one
    // tried. Throws DbError (DuplicateKey when the name and date are taken).
    long create(const QString& name, const QDate& date, const std::function<void(const QString&)>& onSetupError);

private:
    void setColumn(long partyId, const QString& column, const QVariant& value);

    CDBConnection& cnn_;
};

} // namespace tavrin
