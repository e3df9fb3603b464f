#pragma once
#include <QString>

#include <optional>

namespace tavrin {

// A person's whole name written in one cell, split into first and last name.
struct WholeName {
    QString first, last;
};

// The one rule by which the import splits a whole name. The last name is taken from the end: the
// last word, with the particles written just before it ("Pieter" / "van de Ven", "Ali" /
// "bin Hassan", "Jean" / "de La Fontaine", "JAN" / "VAN DIJK") and a surname joined to it by
// "y" or "e" ("Maria" / "de la Cruz y Santos"). The first word always stays a first name, and a
// last word is a surname even when it could lead one ("Anna" / "Le"): "Maria de Lourdes" /
// "Garcia", "Robert Y" / "Chen". A name of one word holds no last name: nothing comes back.
// Blanks inside each part stay as written.
std::optional<WholeName> splitWholeName(const QString& text);

} // namespace tavrin
