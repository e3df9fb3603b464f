#pragma once
#include "CDBConnection.h"
#include "OccasionStore.h"
#include "Screen.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTableWidget;

namespace tavrin {

class DateField;
class IntField;
class MoneyField;

// "Holiday Card Occasions": the list of occasions, the chosen one's card details saved as each
// field is left, its picture and its yearly history, and the commands Add, Delete and
// VisitWebSite. The chosen occasion is the shared current holiday-card occasion.
class frmCards : public Screen {
    Q_OBJECT
public:
    explicit frmCards(QWidget* parent = nullptr);
    ~frmCards() override;

    bool commitPending() override;
    void handOver(bool closingProgram) override;
    void Add() override;
    void Delete() override;
    void VisitWebSite() override;

    // Opens the view options and reloads the list when they were saved.
    void ViewOptions();

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void registerFields();
    void LoadOccasions();
    void showOccasion(QListWidgetItem* item);
    void ShowHistory(const QString& name);
    void selectAndShow(int row);
    void setOccasionShown(bool shown);
    void clearFields();
    void updateInternetTool();
    void setTool(const char* tool, bool on);

    bool saveName();
    bool saveDate();
    void saveText(OccasionText column, const QString& text);
    bool saveQty(const QVariant& qty);
    bool saveCost(const QVariant& cost);
    void addPicture();
    void clearPicture();

    CDBConnection cnn_;
    OccasionStore store_;
    long partyId_ = 0;   // the occasion shown; 0 in the no-occasion state

    QLabel* lblViewOptions_ = nullptr;
    QWidget* szrBackground_ = nullptr;
    QListWidget* lstOccasions_ = nullptr;
    QLineEdit* txtOccasion_ = nullptr;
    DateField* dtmOccasionDate_ = nullptr;
    QLineEdit* txtCardDescription_ = nullptr;
    QComboBox* cboStore_ = nullptr;
    IntField* lngQty_ = nullptr;
    MoneyField* cncCost_ = nullptr;
    QComboBox* cboWEBSite_ = nullptr;
    QTableWidget* grdHistory_ = nullptr;
    QWidget* szrContactPicBackGround_ = nullptr;
    QLabel* szrCardPic_ = nullptr;
    QLabel* lblPicAdd_ = nullptr;
    QLabel* lblPicClear_ = nullptr;
    QPlainTextEdit* txtNote_ = nullptr;
};

} // namespace tavrin
