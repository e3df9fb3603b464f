#pragma once
#include "ImportGrid.h"
#include "Screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tavrin {

class FrozenRowsView;
class ImportGridModel;

// The import screen: a delimited text file loaded into a mapping grid, repaired, and imported
// as households.
class frmImport : public Screen {
    Q_OBJECT
public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // The controls, by their names, for the screen's tests.
    QLineEdit* txtFile = nullptr;
    QLineEdit* txtDelimiter = nullptr;
    QRadioButton* optDelimiter[4] = {};
    QRadioButton* optImport[2] = {};
    QCheckBox* chkFirstRow = nullptr;
    QPushButton* cmdButton[4] = {};   // Browse, Load File in Grid, Import File, Save Grid to File
    QPushButton* cmdDelete[2] = {};   // Delete Row, Delete Column
    QLabel* lblRowCount = nullptr;
    QProgressBar* szrStatus = nullptr;
    FrozenRowsView* vsfImport = nullptr;

    ImportGrid& grid() { return grid_; }

    void Browse();
    void LoadFileInGrid();
    void ImportFile();
    void SaveGridToFile();
    void DeleteRow();
    void DeleteColumn();

private:
    QString selectedDelimiter() const;
    void chooseDelimiter(int option);   // selects the option with its enabling rule
    void askDelimiter(const QString& detected, bool* loadFollows);
    void askFirstRow();
    void askAboutTypedFile(const QString& text);
    void showRowCount();
    void fitColumns();

    ImportGrid grid_;
    ImportGridModel* model_ = nullptr;
    QString lastDelimiter_ = QStringLiteral("\t");
    bool delimiterByHand_ = false;   // the user clicked an option or typed a custom delimiter
    QString workedOutFor_;           // the file last asked about, by Browse or at a typed path's load
};

} // namespace tavrin
