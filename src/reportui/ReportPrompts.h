#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace tavrin {

class CDBConnection;

// One entry of a prompt list: its text and its item data (an id, or 0).
struct PromptEntry {
    QString text;
    qlonglong data = 0;
};

// What a later prompt's list needs of an earlier prompt: its field expression ("Category =")
// and its current choice (no item data when nothing is selected).
struct EarlierPrompt {
    QString fieldExpression;
    QString text;
    std::optional<qlonglong> itemData;
};

// A value query with its bound values.
struct PromptQuery {
    QString sql;
    QVariantList values;
};

// The stored value query with the conditions of the earlier prompts (nearest first) bound as
// parameters: "*" adds none; on a refill "Yes"/"No" bind 1/0; a field expression holding "ID"
// binds the entry's item data, any other the entry's text. Nothing when an id is needed and
// the earlier prompt has no selection.
std::optional<PromptQuery> valueQueryWithConditions(const QString& valueSql, const QList<EarlierPrompt>& nearestFirst,
                                                    bool refill);

// Runs a value query into entries. A first column that holds an integer becomes the item data
// of the second column's text (with `exactlyTwoColumns` only when there are two columns);
// otherwise the first column is the text. Rows with an empty first column are skipped.
QList<PromptEntry> runValueQuery(CDBConnection& cnn, const PromptQuery& query, bool exactlyTwoColumns);

// The entries of a prompt list: the conditioned query, or when that cannot be formed or run
// the stored query as it is; no entries when even that fails.
QList<PromptEntry> promptEntries(CDBConnection& cnn, const QString& valueSql, const QList<EarlierPrompt>& nearestFirst,
                                 bool refill);

// The "Party Name:" list: every party but the holiday-card, greeting-card and family-and-friends
// occasions, past ones left out when the view options hide them (today's stay), each shown as
// its party entry text with its PartyID.
QList<PromptEntry> partyPromptEntries(CDBConnection& cnn);

} // namespace tavrin
