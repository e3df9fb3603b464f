#pragma once
#include "LabelConfiguration.h"
#include "NameParts.h"

namespace tavrin {

struct GuestNames {
    QString label;
    QString lookUp;
};

// The per-guest text: the chosen name parts (the last name alone when none is chosen), then
// the address when asked for. Only titles, first, last and suffix, formal names, children,
// address and country bits matter here; empty parts are left out.
GuestNames composeGuestNames(const NameMember& guest, const PostalAddress& address, const LabelConfiguration& cfg);

} // namespace tavrin
