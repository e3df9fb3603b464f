#pragma once
#include "LabelConfigurationStore.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrin {

// "Configure Names": edits one label configuration (a setup's, a party's formal or casual
// names, or the program-wide one in DBInfo). OK stores, Cancel and the close box store nothing.
class frmConfigureNames2 : public QDialog {
    Q_OBJECT
public:
    explicit frmConfigureNames2(QWidget* parent = nullptr);

    // Shows the dialog for the row; true when the user saved with OK. Description is kept for
    // the callers' sake and not used. A missing row or Null bit set throws DbError before showing.
    static bool Edit(long PaperID, QString& Description, long PaperType, long FormalCasual, QWidget* parent = nullptr);

    // What Edit does before showing: reads the row and sets the controls.
    void load(long PaperID, long PaperType, long FormalCasual);
    bool outcome() const { return outcome_; }

    // The bit set the controls stand for now, as OK stores it.
    long chosenFlags() const;

    QRadioButton* optGenerate(int i) const { return optGenerate_[i]; }
    QCheckBox* chkAdult(int i) const { return chkAdult_[i]; }
    QCheckBox* chkChildren(int i) const { return chkChildren_[i]; }
    QRadioButton* optChildren(int i) const { return optChildren_[i]; }
    QCheckBox* chkAddress(int i) const { return chkAddress_[i]; }
    QComboBox* cboNameFormat() const { return cboNameFormat_; }
    QLineEdit* txtSeperator() const { return txtSeperator_; }
    QLineEdit* txtChildren() const { return txtChildren_; }
    QLabel* lblChildFormat() const { return lblChildFormat_; }
    QPushButton* cmdButton(int i) const { return cmdButton_[i]; }

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void applyVisibility(long paperType);
    void setControlsFrom(long flags);
    void setChildrenControlsEnabled(bool on);
    void onGenerateSelected(int i);
    void onTitlesClicked();
    void onFirstOrOmitClicked(int i);
    void onIncludeChildrenClicked();

    LabelConfigurationRow row_;
    bool outcome_ = false;

    QRadioButton* optGenerate_[2] = {};
    QCheckBox* chkAdult_[7] = {};
    QCheckBox* chkChildren_[2] = {};
    QRadioButton* optChildren_[3] = {};
    QCheckBox* chkAddress_[2] = {};
    QComboBox* cboNameFormat_ = nullptr;
    QLineEdit* txtSeperator_ = nullptr;
    QLineEdit* txtChildren_ = nullptr;
    QLabel* lblChildFormat_ = nullptr;
    QPushButton* cmdButton_[2] = {};
    QButtonGroup* generateGroup_ = nullptr;
    QButtonGroup* childrenGroup_ = nullptr;
};

} // namespace tavrin
