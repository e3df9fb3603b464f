/*
 * Checks the tree of categories with their vendors, its string keys, and which node to show once a
 * vendor is deleted. Most of this needs no database: sample() builds a small tree from literal
 * rows, and the tests ask it about ids and keys. The last fixture loads a tree through
 * PartyVendorStore to check that party, order and vendor flag carry over from stored rows.
 */
#include "BudgetFixtures.h"
#include "PartyVendorTree.h"

using namespace tavrin;

namespace {

// Fills in just what the tree tests look at; the other fields keep their defaults.
VendorQuote quote(long quoteId, long categoryId, const QString& name)
{
    VendorQuote q;
    q.quoteId = quoteId;
    q.categoryId = categoryId;
    q.name = name;
    return q;
}

// Band (1) without vendors; Flowers (2) with Acme (10), Bloom (11), Cara (12); Music (3) with Acme (13).
PartyVendorTree sample()
{
    return PartyVendorTree({{1, QStringLiteral("Band")}, {2, QStringLiteral("Flowers")}, {3, QStringLiteral("Music")}},
                           {quote(10, 2, QStringLiteral("Acme")), quote(11, 2, QStringLiteral("Bloom")), quote(12, 2, QStringLiteral("Cara")),
                            quote(13, 3, QStringLiteral("Acme")), quote(99, 7, QStringLiteral("Elsewhere"))});
}

TEST(PartyVendorTreeTest, QuotesHangUnderTheirCategoriesAndOtherPartiesAreLeftOut)
{
    const PartyVendorTree tree = sample();
    ASSERT_EQ(tree.categories().size(), 3);
    // A category without vendors still gets its node.
    EXPECT_TRUE(tree.categories()[0].vendors.isEmpty());
    ASSERT_EQ(tree.categories()[1].vendors.size(), 3);
    EXPECT_EQ(tree.categories()[1].vendors[2].name, QStringLiteral("Cara"));
    // Quote 99 names category 7, which is not among the three given, so it is left out instead of
    // getting a category of its own.
    EXPECT_EQ(tree.vendor(99), nullptr);
    EXPECT_EQ(tree.categoryOf(PartyVendorTree::vendorKey(13)), 3);
    EXPECT_EQ(tree.categoryOf(PartyVendorTree::categoryKey(2)), 2);
    // 0 stands for no category, both for a well-formed key that the tree does not hold and for an
    // empty one.
    EXPECT_EQ(tree.categoryOf(PartyVendorTree::categoryKey(7)), 0);
    EXPECT_EQ(tree.categoryOf(QString()), 0);
}

TEST(PartyVendorTreeTest, KeysCarryTheirIds)
{
    // A key is a letter plus the id, so category 7 and vendor 7 remain distinct nodes.
    EXPECT_EQ(PartyVendorTree::categoryKey(42), QStringLiteral("C42"));
    EXPECT_EQ(PartyVendorTree::vendorKey(7), QStringLiteral("V7"));
    EXPECT_EQ(PartyVendorTree::idOf(QStringLiteral("V7")), 7);
    EXPECT_TRUE(PartyVendorTree::isVendorKey(QStringLiteral("V7")));
    EXPECT_FALSE(PartyVendorTree::isVendorKey(QStringLiteral("C42")));
}

TEST(PartyVendorTreeTest, ANameFindsItsLastVendorNode)
{
    const PartyVendorTree tree = sample();
    // Acme hangs under Flowers as 10 and under Music as 13; the later node in tree order wins.
    // Letter case is ignored, but the whole name has to match.
    EXPECT_EQ(tree.lastVendorNamed(QStringLiteral("Acme")), QStringLiteral("V13"));
    EXPECT_EQ(tree.lastVendorNamed(QStringLiteral("Bloom")), QStringLiteral("V11"));
    EXPECT_EQ(tree.lastVendorNamed(QStringLiteral("acme")), QStringLiteral("V13"));
    EXPECT_EQ(tree.lastVendorNamed(QStringLiteral("Acme Ltd")), QString());
}

// One deletion: the quote removed and the key to show afterwards, empty when there is none. The
// name becomes part of the test's name, so it must be unique and free of blanks.
struct AfterDeleting {
    const char* name;
    long quoteId;
    const char* shown;
};

class NodeAfterDeletingTest : public ::testing::TestWithParam<AfterDeleting> {};

TEST_P(NodeAfterDeletingTest, ShowsTheNextVendorElseThePreviousElseTheCategory)
{
    // Under Flowers, 10 gives way to 11, 11 to 12, and 12, having no successor, to 11. Music loses
    // its one vendor and falls back to its own node, C3.
    EXPECT_EQ(sample().nodeAfterDeleting(GetParam().quoteId), QLatin1String(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Vendors, NodeAfterDeletingTest,
                         ::testing::Values(AfterDeleting{"First", 10, "V11"}, AfterDeleting{"Middle", 11, "V12"},
                                           AfterDeleting{"Last", 12, "V11"}, AfterDeleting{"Only", 13, "C3"},
                                           AfterDeleting{"Unknown", 99, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class PartyVendorTreeStoreTest : public test::BudgetTest {};

TEST_F(PartyVendorTreeStoreTest, LoadsThePartysVendorCategoriesByNameAndTheirVendorsByName)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addCategory(QStringLiteral("Cake"), false);
    const long band = addCategory(QStringLiteral("Band"), true);
    addQuote(flowers, QStringLiteral("Zinnia"), false);
    addQuote(flowers, QStringLiteral("Acme"), false);
    // Another party's category of the same name; its vendor must not turn up under this party's
    // Flowers.
    addQuote(addCategory(QStringLiteral("Flowers"), true, addParty(QStringLiteral("Picnic"))), QStringLiteral("Other"), false);
    PartyVendorStore store(db());
    const PartyVendorTree tree = PartyVendorTree::load(store, party);
    ASSERT_EQ(tree.categories().size(), 2);
    EXPECT_EQ(tree.categories()[0].id, band);
    EXPECT_EQ(tree.categories()[1].name, QStringLiteral("Flowers"));
    ASSERT_EQ(tree.categories()[1].vendors.size(), 2);
    EXPECT_EQ(tree.categories()[1].vendors[0].name, QStringLiteral("Acme"));
    EXPECT_EQ(tree.categories()[1].vendors[1].name, QStringLiteral("Zinnia"));
    // Party 0 gives an empty tree, not an error.
    EXPECT_TRUE(PartyVendorTree::load(store, 0).isEmpty());
}

} // namespace
