#include "DialogFolders.h"
#include "Settings.h"

#include <QFileInfo>

namespace tavrin {

namespace {
const QString kGroup = QStringLiteral("Dialog Folders");
}

QString dialogFolder(const QString& purpose, const QString& fallback)
{
    const QString kept = Settings::value(kGroup, purpose);
    // A folder removed or unmounted since is passed over.
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : fallback;
}

void keepDialogFolder(const QString& purpose, const QString& chosenFile)
{
    Settings::setValue(kGroup, purpose, QFileInfo(chosenFile).absolutePath());
}

} // namespace tavrin
