/*
 * Supplies the "Add a Business" form of the shared AddBusinessDialog: Add() runs the dialog
 * modally through the shared runner, and store() puts the entered name into the directory or
 * refuses it as a duplicate.
 */
#include "frmAddBusiness.h"
#include "BusinessDirectory.h"

namespace tavrin {

QString frmAddBusiness::Add(long lngCategoryID, const QString& strCategory, CDBConnection& cnnDB, QWidget* parent)
{
    frmAddBusiness dialog(lngCategoryID, strCategory, cnnDB, parent);
    return runAddBusinessDialog(dialog);
}

frmAddBusiness::frmAddBusiness(long categoryId, const QString& category, CDBConnection& cnn, QWidget* parent)
    : AddBusinessDialog(categoryId, category, cnn, parent)
{
    setObjectName(QStringLiteral("frmAddBusiness"));
    setWindowTitle(QStringLiteral("Add a Business"));
    finishLayout();
}

QString frmAddBusiness::duplicateMessage(const QString& name)
{
    return QStringLiteral("You already have a business named ") + name + QStringLiteral(". ");
}

std::optional<QString> frmAddBusiness::store(const QString& name)
{
    const auto added = BusinessDirectory(cnn_).addBusiness(name);
    if (added.outcome == BusinessDirectory::AddOutcome::Duplicate) {
        refuse(duplicateMessage(name));
        // No value means nothing was stored under this name.
        return std::nullopt;
    }
    // The directory's name goes back instead of the typed one, because a hidden vendor shown again
    // keeps the name its row already has.
    return added.name;
}

} // namespace tavrin
