#pragma once
#include "CDBConnection.h"

namespace tavrin::test {

// Makes every other row's texts as long as people type them, in a generated database: names
// and household labels of several words, e-mail addresses too long for their column,
// categories that take two lines, long vendor, hotel, table, menu and task texts, long notes.
void lengthenTexts(CDBConnection& db);

// A mailing address of six lines, as a label or envelope prints it.
QString sixLineAddress(int n);

} // namespace tavrin::test
