#pragma once

namespace tavrin {

class AppContext;

namespace FamilyMembership {
// Puts every household that is not yet in the family-and-friends pseudo-party into it.
void addMissing(AppContext& context);
// Names every household left without a look-up name or label (an import killed before it
// named them), with the database's label settings: blank in no list.
void nameUnnamed(AppContext& context);
}

} // namespace tavrin
