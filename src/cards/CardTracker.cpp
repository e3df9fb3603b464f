/*
 * Keeps the households' card answers for an occasion in PartyDetails, decides who is sent a card
 * and counts the results. load has to come first: it adds the rows and copies last year's answers
 * into them, which gridSql then shows and applySendTo turns into SendCard. A category filter
 * enters each statement as a condition and as matching bound values, and the values must follow
 * the order of the question marks.
 */
#include "CardTracker.h"
#include "CDBConnection.h"
#include "OccasionStore.h"
#include "SqlLiteral.h"

#include <QSqlRecord>

namespace tavrin {

namespace {
// The filter's households, as a condition on GroupIDs aliased g.
QString householdCondition(const CategoryFilter& filter)
{
    // The condition for everyone has no question mark and the other has exactly one;
    // householdValues must return the same number of values.
    return filter.all ? QStringLiteral("1 = 1") : QStringLiteral("g.Category = ?");
}

QVariantList householdValues(const CategoryFilter& filter)
{
    return filter.all ? QVariantList{} : QVariantList{filter.category};
}
} // namespace

// Ticking both last-year boxes widens the choice: a household that only sent a card, or was only
// sent one, still qualifies. With no box ticked nobody gets a card.
bool sendsCard(const SendTo& boxes, bool sentLastYear, bool receivedLastYear)
{
    if (boxes.all) return true;
    if (boxes.same && boxes.received) return sentLastYear || receivedLastYear;
    if (boxes.same) return sentLastYear;
    if (boxes.received) return receivedLastYear;
    return false;
}

QStringList CardTracker::categories()
{
    QStringList list;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT DISTINCT ifnull(Category, '') AS Category FROM GroupIDs "
                                                          "ORDER BY 1 COLLATE NAMES")))
        list.append(r.value(0).toString());
    return list;
}

void CardTracker::load(long partyId, const CategoryFilter& filter)
{
    const qlonglong id = partyId;
    const long lastYear = OccasionStore(cnn_).lastYearOccasion(partyId);
    Transaction tx(cnn_);
    // NOT EXISTS lets load run again for the same occasion without doubling rows or touching
    // SendCard and DateMailed in those already there. The filter's condition stands between the
    // two party ids, and so do its values.
    cnn_.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT ?, g.GroupID FROM GroupIDs g "
                                "WHERE %1 AND NOT EXISTS (SELECT 1 FROM PartyDetails d WHERE d.PartyID = ? AND d.GroupID = g.GroupID)")
                     .arg(householdCondition(filter)),
                 QVariantList{id} + householdValues(filter) + QVariantList{id});
    // A household without a row last year answered No to both.
    cnn_.execute(QStringLiteral(
                     "UPDATE PartyDetails SET "
                     "SentCardLastYear = ifnull((SELECT l.SendCard <> 0 FROM PartyDetails l "
                     "WHERE l.PartyID = ? AND l.GroupID = PartyDetails.GroupID), 0), "
                     "ReceivedCardLastYear = ifnull((SELECT l.ReceivedCard <> 0 FROM PartyDetails l "
                     "WHERE l.PartyID = ? AND l.GroupID = PartyDetails.GroupID), 0) "
                     "WHERE PartyID = ? AND GroupID IN (SELECT g.GroupID FROM GroupIDs g WHERE %1)")
                     .arg(householdCondition(filter)),
                 QVariantList{qlonglong(lastYear), qlonglong(lastYear), id} + householdValues(filter));
    tx.commit();
}

// The inner join leaves out households without a row for the occasion. GroupID as the second sort
// key keeps families of the same name in a steady order.
QString CardTracker::gridSql(const CategoryFilter& filter)
{
    return QStringLiteral("SELECT d.PartyGroupID, g.GroupID, g.LookUp AS FamilyName, d.SendCard AS SendACard, d.DateMailed, "
                          "d.ReceivedCard AS RcvdCard, d.SentCardLastYear, d.ReceivedCardLastYear AS RcvdCardLastYear "
                          "FROM GroupIDs g INNER JOIN PartyDetails d ON d.GroupID = g.GroupID AND d.PartyID = ? "
                          "WHERE %1 ORDER BY g.LookUp COLLATE NAMES, g.GroupID")
        .arg(householdCondition(filter));
}

// The party id comes first because the join's question mark precedes the filter's.
QVariantList CardTracker::gridValues(long partyId, const CategoryFilter& filter)
{
    return QVariantList{qlonglong(partyId)} + householdValues(filter);
}

SendTo CardTracker::sendTo(long partyId)
{
    const auto r = cnn_.selectOne(QStringLiteral("SELECT SendToAll, SendToSame, SendToReceived FROM Parties WHERE PartyID = ?"),
                                  {qlonglong(partyId)});
    // An occasion that isn't found reads as three unticked boxes.
    if (!r) return {};
    return {r->value(0).toInt() != 0, r->value(1).toInt() != 0, r->value(2).toInt() != 0};
}

void CardTracker::applySendTo(long partyId, const CategoryFilter& filter, const SendTo& boxes)
{
    const qlonglong id = partyId;
    Transaction tx(cnn_);
    cnn_.execute(QStringLiteral("UPDATE Parties SET SendToAll = ?, SendToSame = ?, SendToReceived = ? WHERE PartyID = ?"),
                 {int(boxes.all), int(boxes.same), int(boxes.received), id});
    // The rule's answer for each pair of last year's answers (sent, received).
    QVariantList values;
    // The order must match the CASE below, where the pair's number is sent * 2 + received. With
    // only "same" ticked the values are 0, 0, 1, 1; a household that was sent a card but returned
    // none has number 2 and gets the third value, 1.
    for (const auto& [sent, received] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}})
        values.append(int(sendsCard(boxes, sent, received)));
    // Comparing with 0 turns each answer into 0 or 1, so the number stays within 0 to 3. Every row
    // of the filter is rewritten, including a SendCard set by hand.
    cnn_.execute(QStringLiteral("UPDATE PartyDetails SET SendCard = CASE (SentCardLastYear <> 0) * 2 + (ReceivedCardLastYear <> 0) "
                                "WHEN 0 THEN ? WHEN 1 THEN ? WHEN 2 THEN ? ELSE ? END "
                                "WHERE PartyID = ? AND GroupID IN (SELECT g.GroupID FROM GroupIDs g WHERE %1)")
                     .arg(householdCondition(filter)),
                 values + QVariantList{id} + householdValues(filter));
    tx.commit();
}

CardTotals CardTracker::totals(long partyId)
{
    // Each comparison yields 0 or 1, so Sum counts the rows that meet it. Over no rows Sum is
    // Null, which ifnull turns into 0.
    const auto r = cnn_.selectOne(QStringLiteral("SELECT ifnull(Sum(SendCard <> 0), 0), ifnull(Sum(DateMailed IS NOT NULL), 0), "
                                                 "ifnull(Sum(ReceivedCard <> 0), 0) FROM PartyDetails WHERE PartyID = ?"),
                                  {qlonglong(partyId)});
    if (!r) return {};
    return {long(r->value(0).toLongLong()), long(r->value(1).toLongLong()), long(r->value(2).toLongLong())};
}

QString CardTracker::printFilter(long partyId, const CategoryFilter& filter)
{
    QString where = QStringLiteral("Where PartyID = ") + QString::number(partyId);
    // This text has no bound values, so sqlLiteral must quote the category.
    if (!filter.all) where += QStringLiteral(" And Category = ") + sqlLiteral(filter.category);
    return where;
}

} // namespace tavrin
