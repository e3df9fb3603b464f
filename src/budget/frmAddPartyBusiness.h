#pragma once
#include "AddBusinessDialog.h"
#include "BusinessDirectory.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace tavrin {

// "Add a Party vendor for <category>": a vendor's quote for one expense category, for a
// business picked from the directory or typed as a new name; the quote gets the category's
// budget items.
class frmAddPartyBusiness : public AddBusinessDialog {
    Q_OBJECT
public:
    // The name as entered, or "" when cancelled.
    static QString Add(long lngCategoryID, const QString& strCategory, CDBConnection& cnnDB, QWidget* parent = nullptr);

    frmAddPartyBusiness(long categoryId, const QString& category, CDBConnection& cnn, QWidget* parent = nullptr);

    static QString duplicateMessage(const QString& name, const QString& category);

    QCheckBox* chkBusinessContact;
    QComboBox* cboShowCategory;
    QListWidget* lstBusinesses;

protected:
    std::optional<QString> store(const QString& name) override;

private:
    void showCategory(int index);
    void pickFromList();
    void followListSelection();

    std::optional<NamedId> picked_;
};

} // namespace tavrin
