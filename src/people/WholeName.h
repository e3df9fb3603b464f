#pragma once
#include <QLocale>
#include <QString>

#include <optional>

namespace tavrin {

// A person's whole name written in one cell, split into first name, last name and suffix.
struct WholeName {
    QString first, last, suffix;
};

// The one rule by which the import splits a whole name. A suffix at the end (Jr., Sr., II to V,
// and those of the desktop's language as it writes them, such as "jun." or "Filho") is taken off
// first, with the comma before it, when a first and a last name stand before it: "Amartya Sen" and
// "Ana Neto" are a first and a last name. The last name is then taken from the end: the last
// word, with the particles written just before it as their bearers write them ("Pieter" / "van de
// Ven", "Carlos" / "de los Santos", "Daan" / "van 't Hek", "Fatima" / "bint Ahmed", "Martin" /
// "Van Buren", "Lucia" / "De Luca"; in a name written in capitals any particle: "JAN" / "VAN
// DIJK"), never a word that is a given name as well ("John Ben" / "Smith", "Kim San" / "Lee",
// "Mary In" / "Lee"), and a surname joined to it by "y", "e" or "i" ("Maria" / "de la Cruz y
// Santos"). A capital letter standing alone is an initial ("Robert Y" / "Chen", "JOHN ROBERT E" /
// "LEE"), unless the desktop's language joins surnames with it or a particle leads the surname
// before it ("MARIA" / "DE LA CRUZ Y SANTOS"). "Son of" or "daughter of" leads the last name with
// the father's name after it, whatever its length ("Mohd Najib" / "bin Abdul Razak"). The first
// word always stays a first name, so a name of two words keeps its last word as the last name
// ("Anna" / "Le", "Li" / "Jun"). Nothing comes back for a single word. Blanks inside each part
// stay as written.
std::optional<WholeName> splitWholeName(const QString& text, const QLocale& desktop = QLocale());

// The same name as one of a couple's partners keeps it: the suffix left on the last name as
// written ("Downey Jr."), since a partner has no suffix of its own.
std::optional<WholeName> splitPartnersWholeName(const QString& text, const QLocale& desktop = QLocale());

} // namespace tavrin
