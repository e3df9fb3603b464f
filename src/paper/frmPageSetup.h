#pragma once
#include "CDocument.h"
#include "PaperStore.h"
#include "Printing.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tavrin {

class CDBConnection;

// "Page Setup": printer, bin, paper size, orientation and units of an envelope (paper type 1),
// a label stock (2) or a stationery page (8); an envelope's address positions; a label or
// tent-card stock by maker and part number; a page's margins.
//
// Callers use Setup_Paper only. The envelope screen's "Edit" passes the EnvelopeID and no
// record; the label screen's "D&etails..." the stock's LabelID and no record, its
// "&New Label..." 0 and a new CDocument; the stationery designer its own record and
// paper type 8. OK stores the envelope row or the stock (for stationery only a tent-card
// stock: the designer stores the record itself); Cancel and the close box leave the caller's
// record as it was. Envelope positions and a typed new manufacturer are stored as soon as they
// are made and stay stored.
class frmPageSetup : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally; true when OK stored everything. On return PaperID holds the
    // record's DocID (a new label stock's LabelID after OK) and Description the envelope's
    // description text (envelope OK) or the stock's part number (label OK), else "".
    static bool Setup_Paper(long& PaperID, long PartyID, QString& Description, long PaperType,
                            CDocument* DocSetup, QWidget* parent = nullptr);

    // The dialog loaded for one call; `record` is edited in place (nullptr: a record of its own
    // with DocID = paperId).
    frmPageSetup(long paperId, long partyId, long paperType, CDocument* record, QWidget* parent = nullptr);
    ~frmPageSetup() override;

    bool outcome() const { return outcome_; }
    QString description() const { return description_; }
    const CDocument& record() const { return *record_; }

    void cmdOK_Click();
    void cmdCancel_Click();

    // Tabs of tabSetup.
    enum Tab { PaperSetupTab = 0, AddressPositionTab = 1, LabelSetupTab = 2, MarginsTab = 3 };

    QRadioButton* optInches;
    QRadioButton* optMillimeters;
    QCheckBox* chkMultiple;
    QTabWidget* tabSetup;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // "PaperSetup"
    QComboBox* cboPrinters;
    QComboBox* cboPaperBins;
    QComboBox* cboEnvelopeSizes;
    QLineEdit* sngHeight;
    QLineEdit* sngWidth;
    QRadioButton* optPortrait;
    QRadioButton* optLandscape;
    // "Address Position"
    QComboBox* cboTextAngle;
    QRadioButton* optContentAuto;
    QRadioButton* optContentCustom;
    QLineEdit* sngContentTopMargin;
    QLineEdit* sngContentLeftMargin;
    QRadioButton* optReturnAuto;
    QRadioButton* optReturnCustom;
    QLineEdit* sngReturnTopMargin;
    QLineEdit* sngReturnLeftMargin;
    // "Label Setup"
    QComboBox* cboManufacturer;
    QLineEdit* txtManufacturer;
    QComboBox* cboPartNumbers;
    QLineEdit* txtPartNumber;
    QLineEdit* txtDescription;
    QLineEdit* sngLabelDim[6];     // label height, label width, top margin, left margin, h pitch, v pitch
    QLineEdit* lngLabelDim[2];     // number across, number down
    QPushButton* cmdLabelDimensions;
    // "Margins"
    QLineEdit* sngMargin[4];       // top, bottom, left, right
    QList<QLabel*> lblUnits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (frmPageSetupLayout.cpp).
    void buildControls();
    QWidget* buildPaperTab();
    QWidget* buildAddressTab();
    QWidget* buildLabelTab();
    QWidget* buildMarginsTab();
    QLineEdit* lengthField(const QString& name);
    QLineEdit* countField(const QString& name);
    QLabel* unitLabel();

    // Load, OK and the fields' own leave handling (frmPageSetup.cpp).
    void load();
    void loadEnvelope();
    void loadLabelStock();
    void fillPrinters();
    bool storeOnOk();
    QString envelopeDescription() const;
    void onLeave(QObject* field, std::function<void()> handler);
    void finishFieldInFocus();
    void finishEditedFields();
    void updateOkEnabled();
    void showText(QLineEdit* field, const QString& text);
    bool edited(QLineEdit* field) const;
    // Impossible pages (PageSetupLengths.cpp): the message for the record's page, "" when it can
    // be printed; a field's refused value is reported and the field shows its old value again.
    QString pageFault() const;
    bool marginsFit(float left, float right, float top, float bottom) const;
    void refuse(QLineEdit* field, const QString& message);
    void refuseText(QLineEdit* field);   // text that is no length, named with the form it wants

    // Printer, size and bin (PageSetupPrinter.cpp).
    void printerChoice();
    void sizeChoice();
    void fillSizes();
    void tellOtherPaper(const QString& printer);
    bool keepsUnlistedSize() const;
    std::optional<int> listedSizeOfCustomSize();
    void fillBins();
    void binChanged();
    void orientationChanged();
    const PaperSize* offeredSize(long code) const;

    // Units, lengths and envelope positions (PageSetupLengths.cpp).
    void unitChange();
    void selectUnits(long units);   // selects the option and runs the unit change once
    void selectOrientation(long orientation);   // the option only; the record keeps its value
    long shownUnits() const;
    void showRecordLengths();
    void showStockFields();
    void showPaperSize();
    void paperLengthLeft(QLineEdit* field, void (CDocument::*set)(float), bool check = true);
    void marginEdited(int index);
    void marginEntered(int index);
    void marginLeft(int index);
    void labelDimLeft(int index, bool check = true);
    void countLeft(int index, bool check = true);
    void positionLeft(QLineEdit* field, const QString& column);
    void positionOptionChanged(bool content);
    void enablePositionFields();

    // Label and tent-card stock (PageSetupStock.cpp).
    void multipleClicked();
    void fillManufacturers(long selectId);
    void manufacturerClick();
    void fillStockList(bool resetWhenEmpty);
    void partNumberClick();
    void loadStockRow(int row, bool full);
    void manufacturerLeft();
    void partNumberKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void partNumberLeft();
    void showEmptyStock();
    static int selectedIndex(const QComboBox* combo);

    long paperId_, partyId_, paperType_;
    std::unique_ptr<CDocument> ownRecord_;
    CDocument* record_;
    bool outcome_ = false;
    QString description_;

    std::unique_ptr<CDBConnection> cnn_;
    std::unique_ptr<PaperStore> store_;
    EnvelopePositions positions_;
    bool newStock_ = false;
    long labelManufacturer_ = 0;
    QList<QSqlRecord> stocks_;      // the chosen maker's tent-card stocks
    QList<PaperSize> sizes_;        // the chosen printer's sizes and bins, read once per choice
    QList<PaperBin> bins_;

    QHash<QObject*, std::function<void()>> leaveHandlers_;
    QObject* pendingLeave_ = nullptr;
    QHash<QLineEdit*, QString> shown_;
    float marginEntered_[4] = {};   // each margin as it was when its field was entered
    bool refused_ = false;          // a value was refused since OK was last pressed
    bool cancelling_ = false;
    int loading_ = 0;               // >0 while code, not the user, sets the controls
};

} // namespace tavrin
