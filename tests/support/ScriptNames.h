#pragma once
#include <QStringList>

namespace tavrin::test {

// `count` household names as an address book of many countries holds them: letters with
// combining marks (decomposed), right-to-left names beside left-to-right ones, emoji and flags,
// look-alikes that differ in one letter, and every `longEvery`-th name 10,000 characters long.
QStringList namesOfEveryScript(int count, int longEvery = 50);

} // namespace tavrin::test
