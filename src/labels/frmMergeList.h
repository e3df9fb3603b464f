#pragma once
#include "CDBConnection.h"
#include "MergePrintRequest.h"
#include "MergeScreenKind.h"
#include "MergeSetupStore.h"
#include "Screen.h"

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tavrin {

class MergeFormatPanel;
class RecordGridModel;

// "Labels for:" and "Print Envelopes for:": one screen over a party's label or envelope
// setups, their merge rows with Print and Freeze marks, and the stock or envelope paper.
// What differs between the two is read from its MergeScreenKind.
class frmMergeList : public Screen {
    Q_OBJECT
public:
    frmMergeList(const QString& formName, const MergeScreenKind& kind, QWidget* parent = nullptr);
    ~frmMergeList() override;

    void Add() override;
    void Delete() override;
    void SelectAll() override;
    // "Export addresses to tab delimted file": every row of the setup as a tab-delimited line.
    void exportLabels();
    void UnSelectAll() override;
    // The marked rows through the sheet document into the preview.
    void PrintLabels() override;
    void PrintEnvelope() override;
    // "Options": the party list's view options, then the list filled by them.
    void ViewOptions();
    // Stores the formatting choices still pending, then the focused field.
    bool commitPending() override;
    void handOver(bool closingProgram) override;

    long mode() const { return mode_; }
    long setupId() const { return setupId_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLabelStockPage(QWidget* page);
    void chooseMode(const QString& text);
    void chooseParty(int index);
    void chooseName(int index);
    void loadSetup();
    void showEmpty();
    void showNoParty();
    void markAllRows(bool print);
    void showCounts();
    void setTool(const char* tool, bool on);
    void fillNames(long selectTypeId);

    void loadManufacturers(long manufacturerId);
    void loadStocks(long manufacturerId, long labelId);
    void showStock();
    void stockChosenByUser();

    // Printing, page setup and view options (frmMergeListPrint.cpp, frmMergeListPaper.cpp).
    void printSheet(const std::function<DocumentMembers()>& readMembers, long paperId);
    QWidget* makeStockButtons();
    void showStockDetails();
    void newLabelStock();
    void editEnvelopePaper();

    const MergeScreenKind& kind_;
    bool isLabels_;
    CDBConnection cnn_;
    MergeSetupStore store_;
    bool opened_ = false;
    long mode_ = 2;
    long partyId_ = 0;
    long typeId_ = 0;
    long setupId_ = 0;
    bool fillingStock_ = false;

    QComboBox* modeCombo_ = nullptr;
    QLabel* partyCaption_ = nullptr;
    QComboBox* partyCombo_ = nullptr;
    QComboBox* nameCombo_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* selectedLabel_ = nullptr;
    QTableView* grid_ = nullptr;
    RecordGridModel* rows_ = nullptr;
    QPushButton* configureButton_ = nullptr;
    QWidget* formatArea_ = nullptr;
    QLabel* optionsLink_ = nullptr;
    QPushButton* exportLink_ = nullptr;   // the label screen's export, enabled while the setup has labels
    MergeFormatPanel* format_ = nullptr;

    // label stock
    QComboBox* manufacturerCombo_ = nullptr;
    QListWidget* stockList_ = nullptr;
    QLineEdit* labelHeightBox_ = nullptr;
    QLineEdit* labelWidthBox_ = nullptr;
    QLineEdit* paperSizeBox_ = nullptr;
    QSpinBox* startRow_ = nullptr;
    QSpinBox* startColumn_ = nullptr;
    QPushButton* detailsButton_ = nullptr;
    QPushButton* newLabelButton_ = nullptr;

    // envelope paper
    QPlainTextEdit* descriptionBox_ = nullptr;
    QPushButton* envelopeEditButton_ = nullptr;
};

} // namespace tavrin
