#pragma once
#include <QString>

namespace tavrin {

class CDBConnection;

// The category writes of the master budget screen and the expense category dialog.
class ExpenseCategoryStore {
public:
    explicit ExpenseCategoryStore(CDBConnection& cnn) : cnn_(cnn) {}

    // The master budget grid's rows for one party (bind the PartyID): the stored sums with
    // balance due and over/(under), by name.
    static QString categoriesSql();

    // Whether the party already has a category of that name (other than `ownCategoryId`),
    // letter case of any script ignored.
    bool nameTaken(long partyId, const QString& name, long ownCategoryId = 0);
    // Creates the category with its budget worksheet and, when no vendor is wanted, its
    // actual-costs worksheet, all or nothing; answers the new CategoryID.
    long addCategory(long partyId, const QString& name, bool vendorRequired);
    // The database takes the worksheets and items with it.
    void deleteCategory(long categoryId);

    // After the category's Vendor? flag was stored: gives a category without an actual-costs
    // worksheet one (the budget items' names, descriptions and flags, at price 0) and rolls
    // the sums up again through UpdateMasterBudget.
    void vendorRequiredChanged(long categoryId, bool vendorRequired);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
