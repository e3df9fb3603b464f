/*
 * Lets the user write the database to a backup file or put a backup in its place. The two radio
 * buttons choose the direction, and restoring() reads them afresh at each browse or OK, so no
 * separate mode is stored. Both directions share txtFile: the option handler fills it, browsing
 * replaces its text, and cmdOK_Click hands whatever it then holds to runBackup or runRestore. The
 * file work is done by files_, whose BackupError exceptions end up as warnings here. The path of
 * the last successful backup is kept in the settings as a later suggestion.
 */
#include "frmBackupAndRestore.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "DialogFolders.h"
#include "Prompt.h"
#include "ScreenHeader.h"
#include "Settings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace tavrin {

namespace {
const QString kGroup = QStringLiteral("Backup and Restore");
const QString kLastBackup = QStringLiteral("Last Backup");
const QString kFilter = QStringLiteral("Backup (*.bak);;All Files (*)");
} // namespace

frmBackupAndRestore::frmBackupAndRestore(QWidget* parent)
    : Screen(QStringLiteral("frmBackupAndRestore"), parent), files_(AppContext::current())
{
    auto* header = new ScreenHeader(QStringLiteral("Backup and Restore"), this);
    auto* label1 = new QLabel(QStringLiteral("Please indicate what you would like to do:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    optBackupAndRestore[0] = new QRadioButton(QStringLiteral("Backup my data"), this);
    optBackupAndRestore[1] = new QRadioButton(QStringLiteral("Restore my data from a backup file"), this);
    for (int i = 0; i < 2; ++i) {
        optBackupAndRestore[i]->setObjectName(QStringLiteral("optBackupAndRestore%1").arg(i));
        connect(optBackupAndRestore[i], &QRadioButton::clicked, this, [this, i] { optBackupAndRestore_Click(i); });
    }
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmBackupAndRestore::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBackupAndRestore::cmdOK_Click);

    auto* form = new QGridLayout;
    form->setContentsMargins(24, 16, 24, 16);
    form->setVerticalSpacing(10);
    form->addWidget(label1, 0, 0, 1, 3);
    form->addWidget(optBackupAndRestore[0], 1, 0, 1, 3);
    form->addWidget(optBackupAndRestore[1], 2, 0, 1, 3);
    form->addWidget(lblFile, 3, 0, 1, 3);
    form->addWidget(txtFile, 4, 0, 1, 2);
    form->addWidget(cmdBrowse, 4, 2);
    form->addWidget(cmdOK, 5, 2);
    form->setColumnStretch(0, 1);
    form->setColumnMinimumWidth(0, 360);
    auto* body = new QWidget(this);
    body->setLayout(form);
    body->setMaximumWidth(760);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(body);
    layout->addStretch(1);

    // setChecked() does not emit clicked(), so the handler is called by hand to set the captions
    // and the path for the starting choice. Both lines need lblFile, txtFile and cmdOK to exist
    // already.
    optBackupAndRestore[0]->setChecked(true);
    optBackupAndRestore_Click(0);
}

bool frmBackupAndRestore::restoring() const { return optBackupAndRestore[1]->isChecked(); }

bool frmBackupAndRestore::hasLastBackup() const
{
    // QSettings addresses a key inside a group as "group/key", here "Backup and Restore/Last
    // Backup". contains() tells a stored empty path from no entry at all, which the text alone
    // does not.
    return QSettings(Settings::filePath(), QSettings::IniFormat).contains(kGroup + QLatin1Char('/') + kLastBackup);
}

QString frmBackupAndRestore::lastBackup() const { return Settings::value(kGroup, kLastBackup); }

// Each click refills txtFile, so a path typed or browsed before it is replaced.
void frmBackupAndRestore::optBackupAndRestore_Click(int index)
{
    const bool restore = index == 1;
    lblFile->setText(restore ? QStringLiteral("Restore data from file:") : QStringLiteral("Backup data to file:"));
    cmdOK->setText(restore ? QStringLiteral("Restore &Data") : QStringLiteral("Backup &Data"));
    const QString last = lastBackup();
    // The directions differ only for a stored empty path: restore shows it as it is and takes the
    // default when no entry exists, while backup takes the default in both cases.
    if (restore) txtFile->setText(hasLastBackup() ? last : files_.defaultBackupFile());
    else txtFile->setText(last.isEmpty() ? files_.defaultBackupFile() : last);
}

void frmBackupAndRestore::cmdBrowse_Click()
{
    FileDialogSpec spec;
    spec.filter = kFilter;
    spec.defaultSuffix = QStringLiteral("bak");
    const QString purpose = QLatin1String(BackupAndRestore::kDialogFolder);
    spec.purpose = purpose;
    spec.directory = QFileInfo(files_.defaultBackupFile()).path();
    if (restoring()) {
        spec.title = productName() + QStringLiteral(" Restore");
        spec.fileName = lastBackup();
        if (const auto chosen = prompt().openFile(spec)) {
            keepDialogFolder(purpose, *chosen);
            txtFile->setText(*chosen);
        }
        return;
    }
    spec.title = productName() + QStringLiteral(" Backup");
    spec.fileName = hasLastBackup() ? lastBackup() : files_.defaultBackupFile();
    // Each pass asks for a file and then checks the room for it. Enough room, a cancelled dialog
    // or an answer other than Yes ends the loop; Yes opens the dialog again on the file just
    // chosen. The text box takes the choice before the check, so a file with too little room stays
    // there, and runBackup checks it again.
    for (;;) {
        const auto chosen = prompt().saveFile(spec);
        if (!chosen) return;
        keepDialogFolder(purpose, *chosen);
        txtFile->setText(*chosen);
        const SpaceCheck space = files_.checkSpace(*chosen);
        if (space.enough) return;
        if (prompt().question(space.text + QStringLiteral("Would you like to try a different disk?"), YesNo, Yes) != Yes)
            return;
        spec.fileName = *chosen;
    }
}

void frmBackupAndRestore::cmdOK_Click()
{
    if (restoring()) runRestore(txtFile->text());
    else runBackup(txtFile->text());
}

void frmBackupAndRestore::runBackup(const QString& target)
{
    try {
        // Checked before the overwrite question, so a target that raises BackupError is reported
        // without asking about it first.
        files_.checkBackupTarget(target);
        if (QFileInfo::exists(target) &&
            prompt().question(QStringLiteral("The file %1 already exists.  Do you want to over write it?").arg(target), YesNo,
                              Yes) != Yes)
            return;
        {
            // The block ends the life of `busy` before the success message waits for the user. The
            // return inside it leaves the whole method, so a lack of space neither writes a file
            // nor changes the stored path.
            const BusyCursor busy;
            const SpaceCheck space = files_.checkSpace(target);
            if (!space.enough) {
                prompt().message(space.text, MsgIcon::Question);
                return;
            }
            files_.backup(target);
            // Reached only when backup() returned without throwing, so a failed backup keeps the
            // earlier path as the suggestion.
            Settings::setValue(kGroup, kLastBackup, target);
        }
        prompt().message(QStringLiteral("Your data has been successfully backed up!"), MsgIcon::Information);
    } catch (const BackupError& e) {
        prompt().message(e.message, MsgIcon::Warning);
    }
}

void frmBackupAndRestore::runRestore(const QString& source)
{
    try {
        {
            // `busy` is gone before either message: at the closing brace on success, or while the
            // exception unwinds to the handler.
            const BusyCursor busy;
            files_.restore(source);
        }
        prompt().message(QStringLiteral("Your data has been successfully restored!"), MsgIcon::Information);
    } catch (const BackupError& e) {
        prompt().message(e.message, MsgIcon::Warning);
    }
}

} // namespace tavrin
