#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tavrin {

// "View Options": how party lists (event type 2) or holiday-card occasion lists (1) are
// ordered and whether past entries are hidden. OK writes both settings; Cancel writes nothing.
class frmViewOptions : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally; true when the user confirmed with OK.
    static bool SetOptions(long EventType, QWidget* parent = nullptr);

    explicit frmViewOptions(long EventType, QWidget* parent = nullptr);

    QString sortKey() const { return sortKey_; }
    QString hideKey() const { return hideKey_; }
    bool result() const { return result_; }

    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblSortBy;
    QComboBox* cboSortBy;
    QCheckBox* chkHide;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void load(bool holidays);

    QString sortKey_, hideKey_;
    bool result_ = false;
};

} // namespace tavrin
