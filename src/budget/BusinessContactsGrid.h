#pragma once
#include <QObject>
#include <QString>

class QTableView;

namespace tavrin {

class CDBConnection;
class RecordGridModel;
struct DbError;

// "An unexpected error has occurred:", a line break, the error's number and its text.
QString unexpectedErrorText(const DbError& e);

// A business's contacts in a grid that stores each cell as it is committed. A blank name is
// refused and a name the business already has is reported; Add opens the business's one
// "<New Contact>" for editing instead of storing a second; Esc before it is named takes a
// contact just added back.
class BusinessContactsGrid : public QObject {
    Q_OBJECT
public:
    BusinessContactsGrid(CDBConnection& cnn, QTableView* view, const QString& emailHeading, QObject* parent);

    RecordGridModel* model() const { return model_; }
    int count() const;

    // Shows the business's contacts by name; throws DbError.
    void load(long businessId);
    // Adds the placeholder contact (or finds the one waiting for its name), shows the contacts
    // again and opens its name for editing; throws DbError.
    void add(long businessId);
    // Deletes the grid's current contact and shows the rest; false when no contact is current.
    // Throws DbError.
    bool deleteCurrent(long businessId);

signals:
    // The contact just added went again, the user having pressed Esc before naming it.
    void takenBack();

private:
    CDBConnection& cnn_;
    QTableView* view_;
    RecordGridModel* model_;
};

} // namespace tavrin
