#pragma once
#include "CDBConnection.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;

namespace tavrin {

class RecordGridModel;

// "Calendar Include Event Type Options": which event types show on the monthly calendar.
// Each tick is stored at once; there is no Cancel.
class frmIncludeOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmIncludeOptions(QWidget* parent = nullptr);
    ~frmIncludeOptions() override;

    RecordGridModel* model() const { return model_.get(); }
    QTableView* grdInclude;
    QPushButton* cmdButton;

private:
    CDBConnection cnn_;
    std::unique_ptr<RecordGridModel> model_;
};

} // namespace tavrin
