/*
 * Describes tables as names with column lists, returned by reference.
 */
#pragma once
#include <vector>

namespace tavrin::test {

struct ExpectedTable {
    const char* name;
    std::vector<const char*> columns;
};

const std::vector<ExpectedTable>& expectedTables();

} // namespace tavrin::test
