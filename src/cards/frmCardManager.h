#pragma once
#include "CDBConnection.h"
#include "CardTracker.h"
#include "OccasionStore.h"
#include "Screen.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tavrin {

class DateField;
class RecordGridModel;

// "Holiday Card Manager": for one occasion and one household category, every household's card
// this year (to send, mailed, received) beside last year's, the send-to rules, mailing dates
// set for many households at once, the totals, and the printed tracker.
class frmCardManager : public Screen {
    Q_OBJECT
public:
    explicit frmCardManager(QWidget* parent = nullptr);
    ~frmCardManager() override;
    void handOver(bool closingProgram) override;

    void PrintData() override;
    // Gives "Send A Card" to the shown households by the ticked send-to boxes.
    void ProcessSendTo();
    // Dates the selected households that are marked to send ("Go!").
    void SetDateMailed();
    // Opens the view options and reloads the list when they were saved.
    void ViewOptions();

    long PartyID() const { return lngPartyID_; }

protected:
    void firstShown() override;

private:
    void buildLayout();
    void loadScreen();
    void LoadOccasions();
    void occasionChosen(QListWidgetItem* item);
    void fillCategories();
    void LoadCardTracker();
    void sendClicked(int index);
    void ShowTotals();
    void keepSortOrder();
    void setControlsEnabled(bool on);
    CategoryFilter currentFilter() const;
    SendTo shownBoxes() const;

    CDBConnection cnn_;
    CardTracker tracker_;
    OccasionStore occasions_;
    RecordGridModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    long lngPartyID_ = 0;
    bool blnFormLoading_ = false;
    bool bulkWriting_ = false;   // "Go!" refreshes the totals once, at its end

    QLabel* lblViewOptions_ = nullptr;
    QWidget* szrBackground_ = nullptr;
    QListWidget* lstOccasions_ = nullptr;
    QComboBox* cboCategory_ = nullptr;
    std::array<QCheckBox*, 3> chkSend_{};
    QLabel* lblDateMailed_ = nullptr;
    DateField* dtmDateMailed_ = nullptr;
    QPushButton* cmdButton_ = nullptr;
    QTableView* grdCardTracker_ = nullptr;
    std::array<QLabel*, 5> lblTotalName_{};
    std::array<QLabel*, 5> lblValue_{};
};

} // namespace tavrin
