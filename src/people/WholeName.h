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
// and those of the desktop's language, such as "jun." or "fils") is taken off first, with the
// comma before it. The last name is then taken from the end: the last word, with the particles
// written just before it ("Pieter" / "van de Ven", "Carlos" / "de los Santos", "Daan" /
// "van 't Hek", "Fatima" / "bint Ahmed", "JAN" / "VAN DIJK") and a surname joined to it by "y",
// "e" or "i" ("Maria" / "de la Cruz y Santos"). A capital letter standing alone is an initial
// ("Robert Y" / "Chen", "JOHN ROBERT E" / "LEE"), unless the desktop's language joins surnames
// with it or a particle leads the surname before it ("MARIA" / "DE LA CRUZ Y SANTOS"). "Son of"
// or "daughter of" leads the last name with the father's name after it, whatever its length
// ("Mohd Najib" / "bin Abdul Razak"). The first
// word always stays a first name, and a last word is a surname even when it could lead one
// ("Anna" / "Le"). Nothing comes back when there is nothing to split off: a single word, or a
// name without a last name or suffix. Blanks inside each part stay as written.
std::optional<WholeName> splitWholeName(const QString& text, const QLocale& desktop = QLocale());

// The same name as one of a couple's partners keeps it: the suffix left on the last name as
// written ("Downey Jr."), since a partner has no suffix of its own.
std::optional<WholeName> splitPartnersWholeName(const QString& text, const QLocale& desktop = QLocale());

} // namespace tavrin
