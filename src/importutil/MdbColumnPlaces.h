#pragma once
// glib first: libmdb's header includes it inside extern "C", where its C++ parts cannot stand.
#include <glib.h>
#include <mdbtools.h>

namespace tavrin {

// libmdb takes a column's places in a row as its definition gives them: its bit in the null mask
// (the column number), its slot among the variable columns, its offset among the fixed ones. A
// changed byte there reads another column's value, or Null, without a word; these tell it.

// The definition alone: column numbers distinct and within the table's row width, variable
// slots distinct, fixed columns not overlapping.
bool columnPlacesAgree(MdbHandle* mdb, MdbTableDef* table);

// The row just fetched: each column it holds has its variable slot among the row's variable
// columns, or its fixed bytes inside the row's fixed area. A row older than a column added
// later does not hold that column, which libmdb reads as Null, as it is.
bool rowHoldsColumnsInPlace(MdbHandle* mdb, const MdbTableDef* table);

} // namespace tavrin
