#pragma once

namespace tavrin {

class AppContext;

// Puts every household that is not yet in the family-and-friends pseudo-party into it.
namespace FamilyMembership {
void addMissing(AppContext& context);
}

} // namespace tavrin
