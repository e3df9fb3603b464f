#pragma once
#include "BusinessDirectory.h"
#include "Currency.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

class CDBConnection;

// One vendor's quote as the party vendors tree and its detail page show it.
struct VendorQuote {
    long quoteId = 0;       // BusinessAssignmentID
    long businessId = 0;
    long categoryId = 0;
    QString name;
    bool contracted = false;   // Selected
    bool inDirectory = false;  // IsVisible
};

// A vendor as its detail page shows it: the quote and its business's address, web site and notes.
struct VendorDetails {
    VendorQuote quote;
    QString address, city, state, postalCode, country, webSite, notes;
};

// The quote comparison of one category: one row per item name, one column per quote.
struct VendorComparison {
    QStringList columns;   // "2-" and the business name, by name
    struct Row {
        QString item;
        QList<std::optional<Currency>> amounts;   // each item's grand total; none where the quote lacks it
    };
    QList<Row> rows;   // by item name
    // The column headings the screen shows: the names without their two-character prefix.
    QStringList vendorNames() const;
    QList<Currency> totals() const;
};

// The comparison the party vendors screen shows for a category.
VendorComparison CompareVendors(CDBConnection& cnn, long CategoryID);

// The party vendors screen's rules: the categories bought from a vendor and their quotes, the
// contracted vendor, adding a vendor by name or from the directory, deleting quotes and
// categories. Statements run on the caller's connection.
class PartyVendorStore {
public:
    explicit PartyVendorStore(CDBConnection& cnn) : cnn_(cnn) {}

    // The party's categories that need a vendor, by name.
    QList<NamedId> vendorCategories(long partyId);
    // Every quote of the party's categories, by category then business name.
    QList<VendorQuote> quotes(long partyId);
    // The quotes of one category, by business name.
    QList<VendorQuote> quotesOf(long categoryId);
    std::optional<VendorQuote> quote(long quoteId);
    std::optional<VendorDetails> details(long quoteId);

    // Marks one quote (0: none) as the category's contracted vendor and rolls the category up.
    void setContractedVendor(long quoteId, long categoryId);

    enum class AddOutcome { Added, Duplicate, NameTaken };
    // "Add a Party vendor for": the picked business counts only while its name is the typed
    // text; otherwise the text names a business, an existing one reused (shown in the directory
    // when asked, never hidden). A business already quoting in the category is refused, and so
    // is the name of a worksheet placeholder, which is never a business (NameTaken). The
    // business, the quote and its copy of the budget items are stored together.
    AddOutcome addPartyVendor(long categoryId, const QString& typedName, std::optional<NamedId> picked, bool addToDirectory);

    // Deletes a quote with its items (the business stays) and rolls the category up when it
    // was the contracted vendor.
    void deleteQuote(long quoteId);
    // Deletes the category with its worksheets and items.
    void deleteCategory(long categoryId);

    // Stores the business name as typed; another business's name throws DbError (DuplicateKey).
    // A blank name is not stored (false): a vendor without a name could not be told apart.
    bool renameBusiness(long businessId, const QString& name);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
