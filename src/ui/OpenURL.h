#pragma once
#include <QString>
#include <QUrl>

namespace tavrin {

// The web address a typed text names: http or https only, "http://" put in front when no
// scheme was typed. An invalid QUrl for anything else (other schemes, no host, blanks).
QUrl webAddress(const QString& typed);

// Opens `url` (a web page, a help page) in the default browser without waiting for it; says
// "Could not find associated Browser" whenever nothing could open it, also much later.
void openInBrowser(const QUrl& url);

// Opens a web address the user typed (or the program holds) in the default browser.
// The text becomes a parsed URL; it never reaches a command line.
void OpenURL(const QString& address);

} // namespace tavrin
