#pragma once
#include "CDBConnection.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace tavrin {

class RecordGridModel;

// The year-by-year history of one reminder: a person's birthdays or a household's anniversaries
// (Called, Gift Sent, Date Sent and Gift Description editable, each edit stored at once), or the
// card totals of a holiday-card occasion (read only). Newest year first.
class frmHistory : public QDialog {
    Q_OBJECT
public:
    enum HistoryType { HolidayCards = 1, Anniversaries = 4, Birthdays = 8 };

    // `id` is the GuestID (birthdays) or GroupID (anniversaries); `name` is shown in the caption
    // and, for holiday cards, names the occasion.
    static void Display(long HistoryType, long id, const QString& name, QWidget* parent = nullptr);

    frmHistory(long HistoryType, long id, const QString& name, QWidget* parent = nullptr);

    RecordGridModel* model() const { return model_; }

    QPushButton* cmdClose;
    QTableView* grdHistory;

private:
    void load(long historyType, long id, const QString& name);

    CDBConnection cnn_;
    RecordGridModel* model_;
};

} // namespace tavrin
