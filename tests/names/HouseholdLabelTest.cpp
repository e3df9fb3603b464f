/*
 * Checks how names and addresses are turned into text, with no database involved. Tests hand
 * members, flags and a NameStyle to composeFor and compare the label and look-up it returns,
 * mostly for the household style and in a few cases for all three styles used here. The standard
 * household is John, Mary, Tom and Ann, and single tests alter or replace a member to reach an
 * edge case. A second table calls addressBlock directly to pin down its punctuation and blanks.
 */
#include "NamesFixture.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// lcFormalNames selects the first name, "John"; without it the casual name "Jack" is printed.
// Titles and suffixes are absent here, so "Mr." and "Jr." do not appear in the label.
const long kFormalNamesOnly = lcFormalNames | lcFirstNames | lcLastNames;
const long kFormalFull = lcFormalNames | lcTitles | lcFirstNames | lcLastNames | lcSuffixes;

// The look-up is checked apart from the label because most flags leave it alone: it keeps "Jr."
// even where the label has no suffix.
struct LabelCase {
    const char* name;
    long flags;
    QString label;
    QString lookUp;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class HouseholdLabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HouseholdLabelTable, ComposesLabelAndLookUp)
{
    const LabelCase& c = GetParam();
    const auto names = composeFor(c.flags, NameStyle::HouseholdLabel, {john(), mary(), tom(), ann()});
    // ASSERT stops the case here, because names is dereferenced next and composeFor can return an
    // empty result.
    ASSERT_TRUE(names);
    EXPECT_EQ(names->label, c.label);
    EXPECT_EQ(names->lookUp, c.lookUp);
}

// A shared last name is printed once when no titles are asked for, giving "John and Mary Smith".
// On a separate line the children still start with "and" in this style. Children's names need
// lcIncludeChildren as well, and lcTheFamily has no effect. Last names and suffixes without a
// first name or formal flag give an empty label, yet the look-up is still built. When an address
// follows that empty name line, its line break stays, so the label starts with "\r\n".
INSTANTIATE_TEST_SUITE_P(
    WorkedHousehold, HouseholdLabelTable,
    ::testing::Values(
        LabelCase{"Full", kFormalFull, "Mr. John Smith Jr. and Mrs. Mary Smith", "Smith Jr., John and Mary"},
        LabelCase{"OmitPartnerFirstName", kFormalFull | lcOmitPartnerFirstName, "Mr. and Mrs. John Smith Jr.",
                  "Smith Jr., John and Mary"},
        LabelCase{"FirstAndLast", kFormalNamesOnly, "John and Mary Smith", "Smith Jr., John and Mary"},
        LabelCase{"Casual", lcFirstNames | lcLastNames, "Jack and Mary Smith", "Smith Jr., Jack and Mary"},
        LabelCase{"ChildrenNames", kFormalNamesOnly | lcIncludeChildren | lcUseChildrenNames,
                  "John and Mary Smith and Tom and Ann", "Smith Jr., John and Mary"},
        LabelCase{"ChildrenOnSeparateLine",
                  kFormalNamesOnly | lcIncludeChildren | lcUseChildrenNames | lcChildrenOnSeparateLine,
                  "John and Mary Smith\r\nand Tom and Ann", "Smith Jr., John and Mary"},
        LabelCase{"ChildrenFormat", kFormalNamesOnly | lcIncludeChildren | lcUseChildrenFormat,
                  "John and Mary Smith and Family", "Smith Jr., John and Mary"},
        LabelCase{"Address", kFormalNamesOnly | lcIncludeAddress,
                  "John and Mary Smith\r\n12 Oak St\r\nSpringfield, IL  62704", "Smith Jr., John and Mary"},
        LabelCase{"ChildrenNamesWithoutIncludeChildren", kFormalNamesOnly | lcUseChildrenNames, "John and Mary Smith",
                  "Smith Jr., John and Mary"},
        LabelCase{"TheFamilyChangesNothing", kFormalNamesOnly | lcIncludeChildren | lcTheFamily, "John and Mary Smith",
                  "Smith Jr., John and Mary"},
        LabelCase{"LastNamesAndSuffixesAlone", lcLastNames | lcSuffixes, "", "Smith Jr., Jack and Mary"},
        LabelCase{"EmptyNameLineWithAddress", lcLastNames | lcSuffixes | lcIncludeAddress,
                  "\r\n12 Oak St\r\nSpringfield, IL  62704", "Smith Jr., Jack and Mary"}),
    [](const auto& info) { return std::string(info.param.name); });

// Children are joined with commas and the last one with "and": "Tom, Ann and Bob". A child without
// a first name is printed as "?" so that the place in the list is not lost.
TEST(HouseholdLabel, ThreeChildrenAndAMissingName)
{
    NameMember bob{6, gtChild, false, "", "Bob", "", "Smith", ""};
    const long flags = kFormalNamesOnly | lcIncludeChildren | lcUseChildrenNames;
    EXPECT_EQ(composeFor(flags, NameStyle::HouseholdLabel, {john(), mary(), tom(), ann(), bob})->label,
              "John and Mary Smith and Tom, Ann and Bob");
    NameMember nameless = ann();
    nameless.firstName.clear();
    EXPECT_EQ(composeFor(flags, NameStyle::HouseholdLabel, {john(), mary(), tom(), nameless})->label,
              "John and Mary Smith and Tom and ?");
}

// With different last names each partner is printed in full. lcSeparateLastNames then puts a line
// break in place of the joining word, so "and" disappears from the label.
TEST(HouseholdLabel, DifferentLastNamesJoinedOrOnSeparateLines)
{
    NameMember jones{2, gtSignificantOther, false, "Ms.", "Mary", "", "Jones", ""};
    EXPECT_EQ(composeFor(kFormalFull, NameStyle::HouseholdLabel, {john(), jones})->label,
              "Mr. John Smith Jr. and Ms. Mary Jones");
    EXPECT_EQ(composeFor(kFormalFull | lcSeparateLastNames, NameStyle::HouseholdLabel, {john(), jones})->label,
              "Mr. John Smith Jr.\r\nMs. Mary Jones");
}

// The companion appears in the label but not in the look-up, which lists John alone.
// lcExcludeGuestsOf removes the companion from the label too.
TEST(HouseholdLabel, GuestOfPlaceholder)
{
    const auto names = composeFor(kFormalFull, NameStyle::HouseholdLabel, {john(), guestOfJohn()});
    EXPECT_EQ(names->label, "Mr. John Smith Jr. and Guest");
    EXPECT_EQ(names->lookUp, "Smith Jr., John");
    EXPECT_EQ(composeFor(kFormalFull | lcExcludeGuestsOf, NameStyle::HouseholdLabel, {john(), guestOfJohn()})->label,
              "Mr. John Smith Jr.");
}

TEST(HouseholdLabel, NoMembersGivesNothing)
{
    // The result itself is empty, which differs from a result whose label is an empty string. That
    // lets a caller tell "no members" from "nothing to print" and leave stored texts untouched.
    EXPECT_FALSE(composeFor(kFormalFull, NameStyle::HouseholdLabel, {}));
}

// A single person without a last name is never named as half of a couple.
TEST(HouseholdLabel, SinglePersonWithoutLastNameIsNotACouple)
{
    const NameMember single{1, gtPrimary, false, "Mr.", "John", "", "", ""};
    for (NameStyle style : {NameStyle::HouseholdLabel, NameStyle::FamilyMerge, NameStyle::FamilyAndFriends}) {
        EXPECT_EQ(composeFor(kFormalNamesOnly, style, {single})->label, "John");
        // For a couple this flag gives "Mr. and Mrs. John Smith Jr."; with one person there is no
        // partner to shorten, so the outcome must be plain "Mr. John".
        EXPECT_EQ(composeFor(kFormalFull | lcOmitPartnerFirstName, style, {single})->label, "Mr. John");
    }
}

// Both last names are empty and therefore equal, which must not lead to the shared-last-name form:
// the text ends at "Mary", with no blank after it.
TEST(HouseholdLabel, PartnersWithoutLastNamesAreJoinedNotMerged)
{
    const NameMember he{1, gtPrimary, false, "", "John", "", "", ""};
    const NameMember she{2, gtSignificantOther, false, "", "Mary", "", "", ""};
    EXPECT_EQ(composeFor(kFormalNamesOnly, NameStyle::HouseholdLabel, {he, she})->label, "John and Mary");
}

// A partner with nothing to print adds neither the separator nor an empty line.
TEST(HouseholdLabel, EmptyPartnerPartAddsNothing)
{
    const NameMember jo{2, gtSignificantOther, false, "", "Jo", "", "Brown", ""};
    for (NameStyle style : {NameStyle::HouseholdLabel, NameStyle::FamilyMerge, NameStyle::FamilyAndFriends}) {
        // Titles are the only part requested and Jo has none, so her part is empty. Joining it
        // anyway would give "Mr. and", or "Mr." plus a line break when lcSeparateLastNames is set.
        EXPECT_EQ(composeFor(lcFormalNames | lcTitles, style, {john(), jo})->label, "Mr.");
        EXPECT_EQ(composeFor(lcFormalNames | lcTitles | lcSeparateLastNames, style, {john(), jo})->label, "Mr.");
    }
}

TEST(HouseholdLabel, QuotesAndApostrophesKept)
{
    // The copy keeps John's suffix, so the look-up reads "O'Brien Jr." while the label, composed
    // without lcSuffixes, does not.
    NameMember odd = john();
    odd.firstName = "Jo\"hn";
    odd.lastName = "O'Brien";
    const auto names = composeFor(kFormalNamesOnly, NameStyle::HouseholdLabel, {odd});
    EXPECT_EQ(names->label, "Jo\"hn O'Brien");
    EXPECT_EQ(names->lookUp, "O'Brien Jr., Jo\"hn");
}

// The address is given as street, city, state, postal code and country. The country is printed
// only when the country member is true.
struct AddressCase {
    const char* name;
    PostalAddress address;
    bool country;
    CityComma comma;
    QString block;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class AddressBlockTable : public ::testing::TestWithParam<AddressCase> {};

// State and postal code are separated by two blanks, and these stay when the state is empty:
// "Paris," plus one blank plus two gives three before "75001", or four with CityComma::TwoBlanks.
// Blanks at the end are dropped, so a lone city reads "Springfield,". Without a city there is no
// comma, and without a whole city line the country directly follows the street. An address with no
// pieces gives an empty string.
TEST_P(AddressBlockTable, SkipsEmptyPieces)
{
    EXPECT_EQ(addressBlock(GetParam().address, GetParam().country, GetParam().comma), GetParam().block);
}

// The household label joins city and state with a comma and one blank, the merge texts with
// a comma and two blanks.
INSTANTIATE_TEST_SUITE_P(
    Pieces, AddressBlockTable,
    ::testing::Values(AddressCase{"Full", oakStreet(), false, CityComma::OneBlank, "12 Oak St\r\nSpringfield, IL  62704"},
                      AddressCase{"FullMerge", oakStreet(), false, CityComma::TwoBlanks,
                                  "12 Oak St\r\nSpringfield,  IL  62704"},
                      AddressCase{"CityOnly", {"", "Springfield", "", "", ""}, false, CityComma::OneBlank, "Springfield,"},
                      AddressCase{"CityOnlyMerge", {"", "Springfield", "", "", ""}, false, CityComma::TwoBlanks, "Springfield,"},
                      AddressCase{"StateAndPostal", {"", "", "IL", "62704", ""}, false, CityComma::OneBlank, "IL  62704"},
                      AddressCase{"StateAndPostalMerge", {"", "", "IL", "62704", ""}, false, CityComma::TwoBlanks, "IL  62704"},
                      AddressCase{"NoState", {"1 Rue X", "Paris", "", "75001", "France"}, true, CityComma::OneBlank,
                                  "1 Rue X\r\nParis,   75001\r\nFrance"},
                      AddressCase{"NoStateMerge", {"1 Rue X", "Paris", "", "75001", "France"}, true, CityComma::TwoBlanks,
                                  "1 Rue X\r\nParis,    75001\r\nFrance"},
                      AddressCase{"CountryOnlyWhenAsked", {"1 Rue X", "", "", "", "France"}, false, CityComma::OneBlank, "1 Rue X"},
                      AddressCase{"CountryAsCityLine", {"1 Rue X", "", "", "", "France"}, true, CityComma::TwoBlanks,
                                  "1 Rue X\r\nFrance"},
                      AddressCase{"Nothing", {}, true, CityComma::TwoBlanks, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
