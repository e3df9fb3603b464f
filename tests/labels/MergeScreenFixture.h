#pragma once
#include "AppContext.h"
#include "NamesDbFixture.h"
#include "frmMergeList.h"

#include <memory>

namespace tavrin::test {

// One name per household, in formal, first and last name forms.
inline constexpr long kFamilyLabels = lcLabelPerFamily | lcFormalNames | lcFirstNames | lcLastNames;

// A wedding with the Smiths' John invited, made the current party as the label and envelope
// screens find it; `addJones` invites Bob Jones of Salem too.
class MergeScreenTest : public NamesDbTest {
protected:
    void SetUp() override
    {
        NamesDbTest::SetUp();
        party = addParty("Wedding");
        const Smiths smiths = addSmiths();
        invite(party, smiths.groupId, {smiths.john});
        context().setEventID(party);
        context().setEventTypeEnum(2);
    }
    void addJones()
    {
        const long jones = addHousehold({"1 Elm", "Salem", "OR", "97301", QString()});
        invite(party, jones, {addMember(jones, {0, 0, false, "Mr.", "Bob", "", "Jones", ""})});
    }
    std::unique_ptr<frmMergeList> open(const MergeScreenKind& kind, const char* form)
    {
        auto screen = std::make_unique<frmMergeList>(QString::fromLatin1(form), kind);
        screen->show();
        return screen;
    }

    long party = 0;
};

} // namespace tavrin::test
