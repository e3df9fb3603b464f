/*
 * Picks where a file dialog opens and remembers the folder of the chosen file, with the settings
 * carrying it from one dialog to the next.
 */
#include "DialogFolders.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin {

namespace {
const QString kGroup = QStringLiteral("Dialog Folders");
}

QString dialogStartFolder(const FileDialogSpec& spec)
{
    // A kept folder removed or unmounted since is passed over.
    const QString kept = spec.purpose.isEmpty() ? QString() : Settings::value(kGroup, spec.purpose);
    if (!kept.isEmpty() && QFileInfo(kept).isDir()) return kept;
    if (QFileInfo(spec.fileName).isAbsolute()) return QFileInfo(spec.fileName).path();
    return !spec.directory.isEmpty() && QFileInfo(spec.directory).isDir() ? spec.directory : QDir::homePath();
}

QString dialogStartPath(const FileDialogSpec& spec)
{
    const QString folder = dialogStartFolder(spec);
    const QString name = QFileInfo(spec.fileName).isAbsolute() ? QFileInfo(spec.fileName).fileName() : spec.fileName;
    return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
}

void keepDialogFolder(const QString& purpose, const QString& chosenFile)
{
    Settings::setValue(kGroup, purpose, QFileInfo(chosenFile).absolutePath());
}

} // namespace tavrin
