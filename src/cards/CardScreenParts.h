#pragma once
#include <QString>

class QLabel;
class QWidget;

namespace tavrin {

struct DbError;

// "An unexpected error has occurred in " + place + ": " + the error's text.
void reportUnexpected(const QString& place, const DbError& error);

// A link: underlined text under the hand cursor; the screen reacts to its mouse release.
QLabel* makeLink(const QString& text, const QString& objectName, QWidget* parent);

// The title bar of a holiday-card screen: the screen's name in the active-title colours and
// the "Options" link at its right end.
QWidget* makeTitleBar(QWidget* screen, const QString& title, QLabel*& header, QLabel*& optionsLink);

} // namespace tavrin
