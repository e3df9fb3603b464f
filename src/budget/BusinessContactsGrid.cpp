/*
 * Shows one business's contacts in a table view and lets the user edit them in place through a
 * RecordGridModel. The constructor sets up the columns, the name checks and the error messages,
 * and load() then fills the model for one business. add() and deleteCurrent() change the table
 * through BusinessDirectory on the same connection and call load() again, so the grid shows what
 * is stored.
 */
#include "BusinessContactsGrid.h"
#include "BusinessDirectory.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"
#include "GridDelegates.h"
#include "NewRow.h"
#include "GridLook.h"
#include "NonBlankTextDelegate.h"
#include "Prompt.h"
#include "RecordGridModel.h"

#include <QTableView>

namespace tavrin {

// Code 5 with the text "locked" gives the heading line followed by "5: locked".
QString unexpectedErrorText(const DbError& e)
{
    return QStringLiteral("An unexpected error has occurred:") + QLatin1Char('\n') + QString::number(e.code) + QStringLiteral(": ") +
        e.text;
}

BusinessContactsGrid::BusinessContactsGrid(CDBConnection& cnn, QTableView* view, const QString& emailHeading, QObject* parent)
    : QObject(parent), cnn_(cnn), view_(view), model_(new RecordGridModel(cnn, this))
{
    model_->setUpdateTable(QStringLiteral("BusinessContacts"), {QStringLiteral("ContactID")});
    // The names here must match the columns load() selects. The two hidden ids are not for
    // display: the duplicate check reads both, and add() and deleteCurrent() find contacts by
    // ContactID.
    model_->setColumns({
        {.name = QStringLiteral("BusinessID"), .kind = ValueKind::Int, .hidden = true},
        {.name = QStringLiteral("ContactID"), .kind = ValueKind::Int, .hidden = true},
        {.name = QStringLiteral("ContactName"), .header = QStringLiteral("Contact Name"), .writable = true,
         .takenName = [this](int row, const QString& typed) {
             // The database's own check folds only A to Z; "ZOË" is "Zoë" here.
             return nameTaken(cnn_, QStringLiteral("SELECT ContactID, ContactName FROM BusinessContacts WHERE BusinessID = ?"),
                              {model_->value(row, QStringLiteral("BusinessID"))}, typed,
                              model_->value(row, QStringLiteral("ContactID")).toLongLong())
                        ? QStringLiteral("You cannot have duplicate contact names.")
                        : QString();
         }},
        {.name = QStringLiteral("JobTitle"), .header = QStringLiteral("Job Title"), .writable = true},
        {.name = QStringLiteral("EMail"), .header = emailHeading, .writable = true},
        {.name = QStringLiteral("Phone"), .header = QStringLiteral("Business Phone"), .writable = true},
        {.name = QStringLiteral("Mobile"), .header = QStringLiteral("Mobile Phone"), .writable = true},
        {.name = QStringLiteral("Fax"), .header = QStringLiteral("Fax"), .writable = true},
        {.name = QStringLiteral("Pager"), .header = QStringLiteral("Pager"), .writable = true},
    });
    // A duplicate that only the database detects gets the same wording as one found by the
    // takenName check above.
    model_->setWriteErrorHandler([](const DbError& e, int, const QString&) {
        if (e.kind == DbError::Kind::DuplicateKey)
            prompt().message(QStringLiteral("You cannot have duplicate contact names."), MsgIcon::Warning);
        else
            prompt().message(e.text, MsgIcon::Warning);
    });
    model_->attach(view_);
    view_->setModel(model_);
    view_->setItemDelegateForColumn(model_->columnIndex(QStringLiteral("ContactName")),
                                    new NonBlankTextDelegate(QStringLiteral("A Contact Name cannot be blank."), view_));
    // Numbers and addresses are whole and the grid scrolls to them: its contacts stay in sight above the bar.
    GridLook::keepRowsInSight(*view_, 2);
}

int BusinessContactsGrid::count() const { return model_->recordCount(); }

void BusinessContactsGrid::load(long businessId)
{
    model_->setQuery(QStringLiteral("SELECT BusinessContacts.BusinessID, BusinessContacts.ContactID, BusinessContacts.ContactName, "
                                    "BusinessContacts.JobTitle, BusinessContacts.EMail, BusinessContacts.Phone, BusinessContacts.Mobile, "
                                    "BusinessContacts.Fax, BusinessContacts.Pager FROM BusinessContacts "
                                    "WHERE BusinessID = ? ORDER BY ContactName COLLATE NAMES"),
                     {qlonglong(businessId)});
    GridLook::fitToWidth(*view_);
}

void BusinessContactsGrid::add(long businessId)
{
    // The open editor is committed first, because load() below replaces the rows it is working on.
    commitOpenEditor(view_);
    const int before = count();
    const long id = BusinessDirectory(cnn_).addContact(businessId);
    load(businessId);
    // The placeholder that was waiting for its name stays; one added now goes again with Esc.
    const bool added = count() > before;
    // The rows are sorted by name, so the contact can be anywhere and has to be found by its id.
    for (int row = 0; row < model_->recordCount(); ++row) {
        if (model_->value(row, QStringLiteral("ContactID")).toLongLong() != id) continue;
        // id and businessId are captured by value because the callback runs after add() has
        // returned. It reloads before emitting takenBack(), so listeners see the grid without the
        // contact.
        enterNewRow(view_, model_->index(row, model_->columnIndex(QStringLiteral("ContactName"))), added ? std::function<void()>([this, id, businessId] {
            BusinessDirectory(cnn_).deleteContact(id);
            load(businessId);
            emit takenBack();
        }) : std::function<void()>());
    }
}

bool BusinessContactsGrid::deleteCurrent(long businessId)
{
    const QModelIndex current = view_->currentIndex();
    // Rows at or past recordCount() hold no stored contact: with 3 contacts, only rows 0 to 2 can
    // be deleted.
    if (!current.isValid() || current.row() >= model_->recordCount()) return false;
    BusinessDirectory(cnn_).deleteContact(long(model_->value(current.row(), QStringLiteral("ContactID")).toLongLong()));
    load(businessId);
    return true;
}

} // namespace tavrin
