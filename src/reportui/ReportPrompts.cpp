/*
 * Fills the drop-down lists of the reports screen. A prompt's stored query is first narrowed by
 * the choices made in earlier prompts, then run, and its rows become entries of text and item
 * data. If the narrowed query cannot be built or fails, the stored one is run instead. The party
 * list has its own query and no such fallback, so its database errors reach the caller.
 */
#include "ReportPrompts.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "Clock.h"
#include "DbError.h"
#include "PartyLists.h"
#include "Settings.h"
#include "WholeNumber.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavrin {

std::optional<PromptQuery> valueQueryWithConditions(const QString& valueSql, const QList<EarlierPrompt>& nearestFirst,
                                                    bool refill)
{
    // Upper case lets the search for WHERE below match however the stored text spells it. "select
    // Name from T" with "Category =" and "Food" becomes "SELECT NAME FROM T WHERE Category = ?"
    // with Food bound.
    PromptQuery query{valueSql.toUpper(), {}};
    QStringList conditions;
    for (const EarlierPrompt& earlier : nearestFirst) {
        if (earlier.text == QLatin1String("*")) continue;
        const QString placeholder = earlier.fieldExpression + QStringLiteral(" ?");
        if (refill && (earlier.text == QLatin1String("Yes") || earlier.text == QLatin1String("No"))) {
            query.values << (earlier.text == QLatin1String("Yes") ? 1 : 0);
        } else if (earlier.fieldExpression.contains(QLatin1String("ID"))) {
            // One missing id gives up the whole narrowed query; promptEntries then runs the stored
            // one.
            if (!earlier.itemData) return std::nullopt;
            query.values << *earlier.itemData;
        } else {
            query.values << earlier.text;
        }
        conditions << placeholder;
    }
    if (!conditions.isEmpty())
        query.sql += (query.sql.contains(QLatin1String("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE "))
                     + conditions.join(QStringLiteral(" and "));
    return query;
}

QList<PromptEntry> runValueQuery(CDBConnection& cnn, const PromptQuery& query, bool exactlyTwoColumns)
{
    QList<PromptEntry> entries;
    for (const QSqlRecord& row : cnn.select(query.sql, query.values)) {
        const QVariant first = row.value(0);
        if (first.isNull()) continue;
        // A row of three columns starting with an id gives the second column's text and that id on
        // a first fill, but on a refill the id itself as text with data 0.
        const bool idAndText = exactlyTwoColumns ? row.count() == 2 : row.count() >= 2;
        if (idAndText && holdsWholeNumber(first))
            entries.append({row.value(1).toString(), first.toLongLong()});
        else
            entries.append({first.toString(), 0});
    }
    return entries;
}

QList<PromptEntry> promptEntries(CDBConnection& cnn, const QString& valueSql, const QList<EarlierPrompt>& nearestFirst,
                                 bool refill)
{
    // A narrowed query that runs but finds no rows counts as an answer: the list stays empty and
    // the stored query is not tried.
    if (const std::optional<PromptQuery> query = valueQueryWithConditions(valueSql, nearestFirst, refill)) {
        try {
            return runValueQuery(cnn, *query, refill);
        } catch (const DbError&) {
            // falls back to the stored query below
        }
    }
    try {
        return runValueQuery(cnn, {valueSql, {}}, refill);
    } catch (const DbError&) {
        return {};
    }
}

QList<PromptEntry> partyPromptEntries(CDBConnection& cnn)
{
    AppContext& context = AppContext::current();
    QString sql = QStringLiteral("SELECT PartyID, PartyName, \"Date\" FROM Parties WHERE EventTypeID NOT IN (?, ?, ?) ");
    QVariantList values{qlonglong(context.HolidayCardEventTypeID()), qlonglong(context.FamilyAndFriendsEventTypeID()),
                        qlonglong(context.GreetingCardEventTypeID())};
    if (Settings::flag(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), false)) {
        // From the start of today, so today's parties stay; undated ones drop out.
        sql += QStringLiteral("AND \"Date\" >= ? ");
        values << Clock::today().toString(Qt::ISODate);
    }
    QList<PromptEntry> entries;
    for (const QSqlRecord& row : cnn.select(sql, values))
        entries.append({partyEntryText(row.value(1).toString(), row.value(2)), row.value(0).toLongLong()});
    return entries;
}

} // namespace tavrin
