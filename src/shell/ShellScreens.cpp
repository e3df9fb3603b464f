/*
 * Registers a factory for the backup screen and runs the backup offer made at exit. The offer asks
 * first, then loops over choosing a file and checking its space until a backup is written or the
 * user declines. The AppContext overload only builds the BackupAndRestore object and passes it on.
 */
#include "ShellScreens.h"
#include "AppContext.h"
#include "BackupAndRestore.h"
#include "BusyCursor.h"
#include "DialogFolders.h"
#include "Prompt.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "frmBackupAndRestore.h"

#include <QFileInfo>

namespace tavrin {

void registerShellScreens()
{
    ScreenRegistry::add(QStringLiteral("frmBackupAndRestore"), [] { return new frmBackupAndRestore; });
}

void offerBackupOnExit(AppContext& context)
{
    BackupAndRestore files(context);
    offerBackupOnExit(files);
}

void offerBackupOnExit(BackupAndRestore& files)
{
    if (Settings::value(QStringLiteral("Options"), QStringLiteral("Prompt for Backup"), QStringLiteral("1")).toInt() < 1) return;
    if (prompt().question(QStringLiteral("You should occasionally backup your information.  Would you like to backup your data now?"),
                          YesNo, Yes) != Yes)
        return;

    FileDialogSpec spec;
    spec.title = productName() + QStringLiteral(" Backup");
    spec.defaultSuffix = QStringLiteral("bak");
    spec.fileName = QFileInfo(files.defaultBackupFile()).fileName();
    spec.purpose = QLatin1String(BackupAndRestore::kDialogFolder);
    spec.directory = QFileInfo(files.defaultBackupFile()).path();
    spec.filter = QStringLiteral("Backup (*.bak)");
    spec.confirmOverwrite = true;
    try {
        for (;;) {
            const auto target = prompt().saveFile(spec);
            if (!target) return;
            keepDialogFolder(QLatin1String(BackupAndRestore::kDialogFolder), *target);
            // Keeps the chosen file as the suggestion if the loop opens the dialog again.
            spec.fileName = *target;
            const SpaceCheck space = files.checkSpace(*target);
            if (!space.enough) {
                // Yes goes back to the file dialog; it does not write to the target that is too
                // small.
                if (prompt().question(space.text, YesNo, Yes) != Yes) return;
                continue;
            }
            // Lives until the return, or until a BackupError unwinds the block, so the cursor is
            // released before the warning appears.
            const BusyCursor busy;
            files.backup(*target);
            return;
        }
    } catch (const BackupError& e) {
        prompt().message(e.message, MsgIcon::Warning);
    }
}

} // namespace tavrin
