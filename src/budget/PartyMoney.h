#pragma once

namespace tavrin {

class CDBConnection;

// Whether every money figure of the party that owns the category still fits in money, as the
// database (on this connection, inside its transaction) now holds it: each line and worksheet
// total, each payment schedule with its balance and paid sum, each category's budget, actual,
// payments, balance and over/(under) as the screens and reports make them, and the party's
// totals of each. Read failures pass to the caller as DbError.
bool partyMoneyFits(CDBConnection& cnn, long categoryId);

} // namespace tavrin
