#pragma once
#include <QString>

#include <optional>

namespace tavrin {

// A person's whole name written in one cell, split into first and last name.
struct WholeName {
    QString first, last;
};

// The one rule by which the import splits a whole name: the first word always stays a first
// name; the last name begins at the first particle after it ("Maria" / "de la Cruz y Santos",
// "Ali" / "bin Hassan", "JAN" / "VAN DIJK"; particles in any letter case), else at the last
// word ("Mary Ann" / "Smith"). A name that ends in a particle ("Anna Maria van") or has one
// word only holds no last name: nothing comes back. Blanks inside each part stay as written.
std::optional<WholeName> splitWholeName(const QString& text);

} // namespace tavrin
