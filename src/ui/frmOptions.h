#pragma once
#include "Screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

// The Options screen: tips at start-up, the backup offer at exit, and where the database lives.
// The check boxes write their setting the moment they are clicked; only Browse moves the data folder.
class frmOptions : public Screen {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    void chkOptions_Click(int index);
    void cmdBrowse_Click();

    QLabel* lblHeader;
    QCheckBox* chkOptions[2];
    QLabel* lblFile;
    QLineEdit* txtPath;
    QPushButton* cmdBrowse;

signals:
    // The user chose to end the program rather than look for the database again; the program
    // ends at once, without offering a backup.
    void endProgramRequested();

private:
    void load();
};

} // namespace tavrin
