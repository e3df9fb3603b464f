#pragma once
#include "CDBConnection.h"
#include "ExpenseCategoryStore.h"
#include "Screen.h"

class QComboBox;
class QTableView;

namespace tavrin {

class CellButtonDelegate;
class RecordGridModel;

// "Finances for:": one party's expense categories with budget, actual cost, payments, balance
// due and over/(under), and a totals row. The money cells' buttons open the worksheet editor;
// the Vendor? box switches a category between bought from a vendor and not; Add and Delete
// add and delete categories.
class frmMasterBudget : public Screen {
    Q_OBJECT
public:
    explicit frmMasterBudget(QWidget* parent = nullptr);
    ~frmMasterBudget() override;

    // A category name still being typed in the grid is written before the screen is left.
    bool commitPending() override;
    void Add() override;
    void Delete() override;

    long CurrentPartyID() const { return partyId_; }
    // Re-reads the categories and makes the remembered category (else the first) current.
    void Refresh();
    // The "Options" link: the party list's view options, then the list filled again.
    void ViewOptions();
    // A press on a money cell's button: the worksheet editor for that row and column key.
    void OpenWorksheet(int row, const QString& colKey);
    RecordGridModel* categories() const { return model_; }
    // The grid header's tip for a column (the Vendor? column has one).
    QString headerTip(int column) const;

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void fillParties();
    void partyChosen(int index);
    void layoutGrid();
    void makeCurrent(int row);
    int currentCategoryRow() const;
    void vendorSwitched(int row);
    QString buttonTip(const QModelIndex& index) const;

    CDBConnection cnn_;
    ExpenseCategoryStore store_;
    RecordGridModel* model_ = nullptr;
    CellButtonDelegate* buttons_ = nullptr;
    long partyId_ = 0;
    long rememberedCategory_ = 0;

    QComboBox* cboParties = nullptr;
    QTableView* vsfBudget = nullptr;
};

} // namespace tavrin
