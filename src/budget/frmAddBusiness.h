#pragma once
#include "AddBusinessDialog.h"

namespace tavrin {

// "Add a Business": adds a business to the directory by name, or shows a hidden party vendor
// of that name in the directory again.
class frmAddBusiness : public AddBusinessDialog {
    Q_OBJECT
public:
    // The business name stored (a hidden row's own name), or "" when cancelled.
    static QString Add(long lngCategoryID, const QString& strCategory, CDBConnection& cnnDB, QWidget* parent = nullptr);

    frmAddBusiness(long categoryId, const QString& category, CDBConnection& cnn, QWidget* parent = nullptr);

    static QString duplicateMessage(const QString& name);

protected:
    std::optional<QString> store(const QString& name) override;
};

} // namespace tavrin
