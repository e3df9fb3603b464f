#pragma once
#include "PartyVendorStore.h"

#include <QList>
#include <QString>

namespace tavrin {

// The party vendors tree as data: the party's vendor-bought categories by name, each with the
// quotes asked for in it. Nodes are known by keys, "C" or "V" followed by the category's or the
// quote's id, as the screen's tree carries them.
class PartyVendorTree {
public:
    struct Category {
        long id = 0;
        QString name;
        QList<VendorQuote> vendors;
    };

    // Quotes of categories not listed (another party's) are left out.
    PartyVendorTree(const QList<NamedId>& categories, const QList<VendorQuote>& quotes);
    // Reads the party's categories and quotes.
    static PartyVendorTree load(PartyVendorStore& store, long partyId);

    const QList<Category>& categories() const { return categories_; }
    bool isEmpty() const { return categories_.isEmpty(); }

    static QString categoryKey(long categoryId) { return QStringLiteral("C") + QString::number(categoryId); }
    static QString vendorKey(long quoteId) { return QStringLiteral("V") + QString::number(quoteId); }
    static bool isVendorKey(const QString& key) { return key.startsWith(QLatin1Char('V')); }
    // The id a key carries: the characters after its first, as a number.
    static long idOf(const QString& key) { return key.mid(1).toLong(); }

    // The category a node belongs to: itself, or a vendor's category; 0 for an unknown key.
    long categoryOf(const QString& key) const;
    const Category* category(long categoryId) const;
    const VendorQuote* vendor(long quoteId) const;
    // The last vendor node with this text (a business quoted in two categories shows the later).
    QString lastVendorNamed(const QString& name) const;
    // The node shown once a vendor is deleted: the next vendor of its category, else the one
    // before, else the category.
    QString nodeAfterDeleting(long quoteId) const;

    static QString noCategoriesMessage();
    static QString deleteCategoryQuestion(const QString& category);
    static QString deleteVendorQuestion(const QString& vendor, const QString& category);

private:
    QList<Category> categories_;
};

} // namespace tavrin
