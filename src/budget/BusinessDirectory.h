#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

namespace tavrin {

class CDBConnection;

// A business or category as the lists show it: its key and its name.
struct NamedId {
    long id = 0;
    QString name;
    bool operator==(const NamedId&) const = default;
};

// The business directory's rules: the listed businesses, adding by name, renaming, deleting
// (with the quotes it takes along), category links, and the placeholder rows of contacts,
// categories and journal entries. Every statement runs on the caller's connection.
class BusinessDirectory {
public:
    explicit BusinessDirectory(CDBConnection& cnn) : cnn_(cnn) {}

    static constexpr const char* kNewContact = "<New Contact>";
    static constexpr const char* kNewCategory = "New Category";
    static constexpr const char* kNewJournalEntry = "<New Journal Entry>";

    // The directory's businesses by name, all of them (categoryId 0 or less) or one category's;
    // hidden party vendors and the two placeholder businesses are never listed.
    QList<NamedId> businesses(long categoryId);
    // Every business category by name.
    QList<NamedId> categories();
    // The categories a business is filed under.
    QList<long> categoryLinks(long businessId);
    // The distinct cities or states of all businesses, by text ("City" or "State").
    QStringList knownValues(const QString& column);

    enum class AddOutcome { Added, MadeVisible, Duplicate };
    struct AddResult {
        AddOutcome outcome;
        QString name;   // the name to select: as typed, or a hidden row's stored name
    };
    // "Add a Business": a visible business of that name (case ignored) refuses it; a hidden
    // one is shown in the directory instead of adding a second row.
    AddResult addBusiness(const QString& typedName);

    // Stores a new name; a name another business has throws DbError (DuplicateKey).
    void renameBusiness(long businessId, const QString& name);
    // Stores one detail column (Address, City, ...) of a business.
    void saveDetail(long businessId, const QString& column, const QString& text);

    // One line per party and expense category in which the business has a worksheet:
    // "Party (date) for Category".
    QStringList vendorUses(long businessId);
    // The question Delete asks, with the warning about quotes when the business is a vendor.
    QString deleteQuestion(long businessId, const QString& shownName);
    // Deletes the business with everything hanging on it, then rolls up every category whose
    // contracted vendor it was.
    void deleteBusiness(long businessId);

    void setCategoryLink(long businessId, long categoryId, bool linked);
    // Adds "New Category", or finds the one still waiting for its name; answers its id.
    long addCategory();
    // Whether a category other than `categoryId` has the name, letter case ignored.
    bool categoryNameTaken(const QString& name, long categoryId);
    // Throws DbError (DuplicateKey) for a name another category has.
    void renameCategory(long categoryId, const QString& name);
    void deleteCategory(long categoryId);

    // Adds "<New Contact>" for the business, or finds the one it already has; answers its id.
    long addContact(long businessId);
    void deleteContact(long contactId);
    // A journal entry dated now, with the placeholder text; answers its id.
    long addJournalEntry(long businessId, const QDateTime& now);
    void setJournalEntry(long entryId, const QString& text);
    void deleteJournalEntry(long entryId);

private:
    CDBConnection& cnn_;
};

} // namespace tavrin
