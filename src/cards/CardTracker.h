#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavrin {

class CDBConnection;

// Which households the tracker shows: every one, or those of one category ("" = the
// households whose category is an empty text).
struct CategoryFilter {
    bool all = true;
    QString category;
    static CategoryFilter everyone() { return {}; }
    // An empty category is the empty text, never NULL.
    static CategoryFilter of(const QString& category) { return {false, category.isNull() ? QStringLiteral("") : category}; }
};

// The three send-to boxes of an occasion.
struct SendTo {
    bool all = false;        // "Send a card to everyone"
    bool same = false;       // "Send a card to those I sent cards to last year"
    bool received = false;   // "Send a card to those who sent me a card last year"
    bool operator==(const SendTo&) const = default;
};

// Whether the boxes give a household a card, from its answers of last year.
bool sendsCard(const SendTo& boxes, bool sentLastYear, bool receivedLastYear);

// The occasion's counts under the grid; each counts every household of the occasion.
struct CardTotals {
    long totalCards = 0;      // marked to send
    long cardsSent = 0;       // with a mailing date
    long cardsReceived = 0;
    long cardsToSend() const { return totalCards - cardsSent; }
};

// The card tracker's rules: one PartyDetails row per household and occasion, with last year's
// answers taken from the same-named occasion before it, and the send-to rules.
class CardTracker {
public:
    explicit CardTracker(CDBConnection& cnn) : cnn_(cnn) {}

    // The households' categories, A to Z, a Null category as the empty text, once each.
    QStringList categories();

    // Gives every household of the filter its row for the occasion and stores last year's
    // answers in it, in one transaction.
    void load(long partyId, const CategoryFilter& filter);

    // The grid's rows after a load: PartyGroupID, GroupID, FamilyName, SendACard, DateMailed,
    // RcvdCard, SentCardLastYear, RcvdCardLastYear, by family name.
    static QString gridSql(const CategoryFilter& filter);
    static QVariantList gridValues(long partyId, const CategoryFilter& filter);

    SendTo sendTo(long partyId);
    // Stores the boxes and gives SendCard to the filter's households by the rules, in one
    // transaction. Households of other categories keep theirs.
    void applySendTo(long partyId, const CategoryFilter& filter, const SendTo& boxes);

    CardTotals totals(long partyId);

    // The card report's condition: "Where PartyID = 7" and, for one category,
    // " And Category = " with the category as an SQL literal.
    static QString printFilter(long partyId, const CategoryFilter& filter);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
