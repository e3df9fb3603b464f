/*
 * Holds a party's vendor categories with their quotes in memory and answers questions about the
 * tree's nodes. The constructor groups the quotes under their categories and keeps the order of
 * both lists; the lookups then walk that structure without touching the database. Nodes are
 * addressed by string keys, one form for categories and one for vendors. The texts for the
 * screen's messages are built here too.
 */
#include "PartyVendorTree.h"
#include "CaseBlindNames.h"

#include <QHash>

namespace tavrin {

PartyVendorTree::PartyVendorTree(const QList<NamedId>& categories, const QList<VendorQuote>& quotes)
{
    // Stores indexes, not pointers, because categories_ may move its elements while it grows.
    QHash<long, qsizetype> position;
    for (const NamedId& c : categories) {
        position.insert(c.id, categories_.size());
        categories_.append({c.id, c.name, {}});
    }
    // A quote whose category is not in the list is left out, such as one in a category that no
    // longer requires a vendor.
    for (const VendorQuote& q : quotes)
        if (const auto at = position.constFind(q.categoryId); at != position.constEnd()) categories_[*at].vendors.append(q);
}

PartyVendorTree PartyVendorTree::load(PartyVendorStore& store, long partyId)
{
    return PartyVendorTree(store.vendorCategories(partyId), store.quotes(partyId));
}

const PartyVendorTree::Category* PartyVendorTree::category(long categoryId) const
{
    // The pointer returned leads into this tree, so it must not outlive it.
    for (const Category& c : categories_)
        if (c.id == categoryId) return &c;
    return nullptr;
}

const VendorQuote* PartyVendorTree::vendor(long quoteId) const
{
    for (const Category& c : categories_)
        for (const VendorQuote& q : c.vendors)
            if (q.quoteId == quoteId) return &q;
    return nullptr;
}

long PartyVendorTree::categoryOf(const QString& key) const
{
    // An ID that is no longer in the tree gives 0, for a category key as for a vendor key.
    if (!isVendorKey(key)) return category(idOf(key)) ? idOf(key) : 0;
    const VendorQuote* q = vendor(idOf(key));
    return q ? q->categoryId : 0;
}

QString PartyVendorTree::lastVendorNamed(const QString& name) const
{
    QString key;
    // There is no early exit, so the last match in tree order wins; without a match the key stays
    // null.
    for (const Category& c : categories_)
        for (const VendorQuote& q : c.vendors)
            if (sameName(q.name, name)) key = vendorKey(q.quoteId);
    return key;
}

QString PartyVendorTree::nodeAfterDeleting(long quoteId) const
{
    for (const Category& c : categories_) {
        // Needs the tree as it was before the deletion. With vendors 11, 12 and 13, deleting 12
        // leads to 13 and deleting 13 leads to 12; an only vendor leads to its category.
        for (qsizetype i = 0; i < c.vendors.size(); ++i) {
            if (c.vendors[i].quoteId != quoteId) continue;
            if (i + 1 < c.vendors.size()) return vendorKey(c.vendors[i + 1].quoteId);
            if (i > 0) return vendorKey(c.vendors[i - 1].quoteId);
            return categoryKey(c.id);
        }
    }
    return QString();
}

QString PartyVendorTree::noCategoriesMessage()
{
    return QStringLiteral("You do not have any expense categories that require a party vendor.  Before you can add party vendors ") +
        QStringLiteral("you must add an expense category that requires a party vendor.  You can add expense categories only on the "
                       "Master Budget screen, .");
}

QString PartyVendorTree::deleteCategoryQuestion(const QString& category)
{
    // Joined with +, so a name containing "%1" appears unchanged.
    return QStringLiteral("Are you sure that you want to delete the ") + category + QStringLiteral(" category? This will remove ") +
        QStringLiteral("all wedding professionals that you have entered for this category, and remove it from your master budget.");
}

QString PartyVendorTree::deleteVendorQuestion(const QString& vendor, const QString& category)
{
    return QStringLiteral("Are you sure that you want to delete ") + vendor + QStringLiteral(" from the ") + category +
        QStringLiteral(" category?  ") + QStringLiteral("You will lose all quote information about this vendor.");
}

} // namespace tavrin
