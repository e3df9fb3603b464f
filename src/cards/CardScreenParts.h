#pragma once
#include <QString>

class QLabel;
class QListWidget;
class QWidget;

namespace tavrin {

struct DbError;
class OccasionStore;

// "An unexpected error has occurred in " + place + ": " + the error's text.
void reportUnexpected(const QString& place, const DbError& error);

// Refills an occasion list by the view options, the occasions' ids as item data, without
// signals. Returns the row of the remembered occasion (0 when it is not listed) or -1 for an
// empty list; a read failure is reported and leaves the list empty.
int fillOccasionList(QListWidget* list, OccasionStore& occasions);

// A link: underlined text under the hand cursor; the screen reacts to its mouse release.
QLabel* makeLink(const QString& text, const QString& objectName, QWidget* parent);

} // namespace tavrin
