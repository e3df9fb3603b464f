#pragma once
#include "HouseholdNameComposer.h"
#include "NameParts.h"
#include "QStringPrinter.h"

#include <QList>

namespace tavrin::test {

// The worked household: Mr. John Smith Jr. (casual Jack), Mrs. Mary Smith, children Tom and
// Ann, at 12 Oak St, Springfield, IL 62704, without a country.
inline NameMember john() { return {1, gtPrimary, false, "Mr.", "John", "Jack", "Smith", "Jr."}; }
inline NameMember mary() { return {2, gtSignificantOther, false, "Mrs.", "Mary", "", "Smith", ""}; }
inline NameMember tom() { return {3, gtChild, false, "", "Tom", "", "Smith", ""}; }
inline NameMember ann() { return {4, gtChild, false, "", "Ann", "", "Smith", ""}; }
inline NameMember guestOfJohn() { return {5, gtSignificantOther, true, "", "", "Guest", "", ""}; }
inline PostalAddress oakStreet() { return {"12 Oak St", "Springfield", "IL", "62704", ""}; }

// Composes as the engine does: the members the configuration leaves on the list, in order.
inline std::optional<ComposedNames> composeFor(long flags, NameStyle style, const QList<NameMember>& members,
                                               const PostalAddress& address = oakStreet())
{
    const HouseholdNameComposer composer({flags, "and", "Family"}, style);
    QList<NameMember> onList;
    for (const NameMember& m : members)
        if (composer.includes(m)) onList.append(m);
    return composer.compose(onList, address);
}

} // namespace tavrin::test
