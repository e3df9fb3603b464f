#pragma once
#include "BackupAndRestore.h"
#include "Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrin {

// The Backup and Restore screen: writes a backup of the database to a file of the user's
// choosing, or puts a backup in the database's place.
class frmBackupAndRestore : public Screen {
    Q_OBJECT
public:
    explicit frmBackupAndRestore(QWidget* parent = nullptr);

    void optBackupAndRestore_Click(int index);
    void cmdBrowse_Click();
    void cmdOK_Click();

    BackupAndRestore& files() { return files_; }

    QRadioButton* optBackupAndRestore[2];
    QLabel* lblFile;
    QLineEdit* txtFile;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;

private:
    bool restoring() const;
    QString lastBackup() const;
    bool hasLastBackup() const;
    void runBackup(const QString& target);
    void runRestore(const QString& source);

    BackupAndRestore files_;
};

} // namespace tavrin
