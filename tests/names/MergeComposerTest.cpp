/*
 * Checks the texts composed for the FamilyMerge and FamilyAndFriends styles and for single guests.
 * The first table runs composeFor with a style, flags and members and compares the label; separate
 * tests look at the look-up, the list of guest ids and the address. The second table calls
 * composeGuestNames, which takes one member and an address. The household is the same John, Mary,
 * Tom and Ann as in the household label tests, so differences between the styles can be compared
 * directly.
 */
#include "GuestNameComposer.h"
#include "NamesFixture.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const long kNames = lcFormalNames | lcFirstNames | lcLastNames;
// Both children flags are needed to print names: lcIncludeChildren lets children in, and
// lcUseChildrenNames lists them one by one.
const long kChildrenNamed = kNames | lcIncludeChildren | lcUseChildrenNames;

// Members belong to the case because the label also depends on who is present: a list without
// adults takes a different form.
struct MergeCase {
    const char* name;
    NameStyle style;
    long flags;
    QList<NameMember> members;
    QString label;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeComposerTable : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeComposerTable, ComposesLabel)
{
    const MergeCase& c = GetParam();
    const auto names = composeFor(c.flags, c.style, c.members);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->label, c.label);
}

const QList<NameMember> kAll{john(), mary(), tom(), ann()};
// With no adult in the list, the last name has to come from a child.
const QList<NameMember> kChildrenOnly{tom(), ann()};

// The two styles part ways in two places. lcTheFamily gives "The Smith Family" in FamilyMerge but
// is ignored by FamilyAndFriends. For children alone, FamilyMerge lists them as "Tom and Ann
// Smith", while FamilyAndFriends names the first and adds "and Family". Children on a separate
// line start without "and", unlike in the household label.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeComposerTable,
    ::testing::Values(
        MergeCase{"Family_Names", NameStyle::FamilyMerge, kNames, kAll, "John and Mary Smith"},
        MergeCase{"Family_ChildrenOnSeparateLine", NameStyle::FamilyMerge, kChildrenNamed | lcChildrenOnSeparateLine, kAll,
                  "John and Mary Smith\r\nTom and Ann"},
        MergeCase{"Family_TheFamily", NameStyle::FamilyMerge,
                  kNames | lcIncludeChildren | lcChildrenOnSeparateLine | lcTheFamily, kAll, "The Smith Family"},
        MergeCase{"Family_ChildrenOnly", NameStyle::FamilyMerge, kChildrenNamed | lcChildrenOnSeparateLine, kChildrenOnly,
                  "Tom and Ann Smith"},
        MergeCase{"Family_ChildrenOnlyTheFamily", NameStyle::FamilyMerge, kNames | lcIncludeChildren | lcTheFamily,
                  kChildrenOnly, "The Smith Family"},
        MergeCase{"Family_GuestOf", NameStyle::FamilyMerge, kNames, {john(), guestOfJohn()}, "John Smith and Guest"},
        MergeCase{"Family_Address", NameStyle::FamilyMerge, kNames | lcIncludeAddress,
                  {john()}, "John Smith\r\n12 Oak St\r\nSpringfield,  IL  62704"},
        MergeCase{"Friends_ChildrenOnSeparateLine", NameStyle::FamilyAndFriends,
                  kChildrenNamed | lcChildrenOnSeparateLine, kAll, "John and Mary Smith\r\nTom and Ann"},
        MergeCase{"Friends_TheFamilyIgnored", NameStyle::FamilyAndFriends,
                  kNames | lcIncludeChildren | lcChildrenOnSeparateLine | lcTheFamily, kAll, "John and Mary Smith"},
        MergeCase{"Friends_ChildrenOnly", NameStyle::FamilyAndFriends, kChildrenNamed, kChildrenOnly,
                  "Tom Smith and Family"}),
    [](const auto& info) { return std::string(info.param.name); });

// The look-up names the first person alone, "Smith Jr., John", where the household label adds "and
// Mary". The ids follow member order, joined by semicolons, and cover just the members that were
// read: 1;2 without children, 1;2;3;4 with their names.
TEST(MergeComposer, LookUpAndGuestIdsOfAHousehold)
{
    auto names = composeFor(kNames, NameStyle::FamilyMerge, kAll);
    EXPECT_EQ(names->lookUp, "Smith Jr., John");
    EXPECT_EQ(names->guestIds, "1;2");
    names = composeFor(kChildrenNamed, NameStyle::FamilyMerge, kAll);
    EXPECT_EQ(names->guestIds, "1;2;3;4");
    // Without children's names only the first child is read.
    names = composeFor(kNames | lcIncludeChildren | lcUseChildrenFormat, NameStyle::FamilyMerge, kAll);
    EXPECT_EQ(names->guestIds, "1;2;3");
    EXPECT_EQ(composeFor(kChildrenNamed, NameStyle::FamilyMerge, kChildrenOnly)->lookUp, "Smith, Tom");
}

TEST(MergeComposer, AddressWithNullStateIsStillPrinted)
{
    // The state is empty, so the two blanks after the comma and the two before the postal code
    // meet, leaving four before "LS1 4AP".
    const PostalAddress noState{"5 Elm Rd", "Leeds", "", "LS1 4AP", "United Kingdom"};
    EXPECT_EQ(composeFor(kNames | lcIncludeAddress | lcIncludeCountry, NameStyle::FamilyMerge, {john()}, noState)->label,
              "John Smith\r\n5 Elm Rd\r\nLeeds,    LS1 4AP\r\nUnited Kingdom");
    // No address at all adds no empty line.
    EXPECT_EQ(composeFor(kNames | lcIncludeAddress, NameStyle::FamilyMerge, {john()}, PostalAddress{})->label, "John Smith");
}

// Each case holds a single guest; the expected look-up is independent of the flags.
struct GuestCase {
    const char* name;
    long flags;
    NameMember guest;
    QString label;
    QString lookUp;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const GuestCase& c, std::ostream* os) { *os << c.name; }

class GuestNamesTable : public ::testing::TestWithParam<GuestCase> {};

TEST_P(GuestNamesTable, ComposesOneGuest)
{
    const GuestCase& c = GetParam();
    // The result is used without a check, unlike that of composeFor, because one guest is always
    // given.
    const GuestNames names = composeGuestNames(c.guest, oakStreet(), {c.flags, "and", "Family"});
    EXPECT_EQ(names.label, c.label);
    EXPECT_EQ(names.lookUp, c.lookUp);
}

// lcFormalNames alone prints the last name, "Smith". Without that flag the casual name is used,
// and Mary, who has none, falls back to her first name. The look-up stays with the first name even
// when the label says "Jack". Tom's missing title leaves no blank in front of his name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuestNamesTable,
    ::testing::Values(
        GuestCase{"Full", lcFormalNames | lcTitles | lcFirstNames | lcLastNames | lcSuffixes, john(), "Mr. John Smith Jr.",
                  "Smith Jr., John"},
        GuestCase{"LastNameAlone", lcFormalNames, john(), "Smith", "Smith Jr., John"},
        GuestCase{"CasualName", lcFirstNames | lcLastNames, john(), "Jack Smith", "Smith Jr., John"},
        GuestCase{"CasualFallsBackToFirst", lcFirstNames | lcLastNames, mary(), "Mary Smith", "Smith, Mary"},
        GuestCase{"EmptyTitleSkipped", lcFormalNames | lcTitles | lcFirstNames, tom(), "Tom", "Smith, Tom"},
        GuestCase{"Address", lcFormalNames | lcFirstNames | lcIncludeAddress, mary(),
                  "Mary\r\n12 Oak St\r\nSpringfield,  IL  62704", "Smith, Mary"},
        GuestCase{"Apostrophe", lcFormalNames | lcFirstNames | lcLastNames,
                  NameMember{7, gtPrimary, false, "", "D'Arcy", "", "O\"Neil", ""}, "D'Arcy O\"Neil", "O\"Neil, D'Arcy"}),
    [](const auto& info) { return std::string(info.param.name); });

// lcIncludeCountry has no effect by itself: the country is part of the address block, so it needs
// lcIncludeAddress and then takes the last line.
TEST(GuestNames, CountryOnlyWithAddress)
{
    PostalAddress abroad = oakStreet();
    abroad.country = "Canada";
    const NameMember g = mary();
    EXPECT_EQ(composeGuestNames(g, abroad, {lcFirstNames | lcIncludeCountry, "and", ""}).label, "Mary");
    EXPECT_EQ(composeGuestNames(g, abroad, {lcFirstNames | lcIncludeAddress | lcIncludeCountry, "and", ""}).label,
              "Mary\r\n12 Oak St\r\nSpringfield,  IL  62704\r\nCanada");
}

} // namespace
