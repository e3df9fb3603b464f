/*
 * Builds the import window's choices: for each option number it puts together the caption, the
 * location tag, the default database path and the record layout. Most options start from a fixed
 * "c:\Program Files" folder, which programFilesOption sends through pathInWinePrefix. Option 2
 * takes its folder from the settings of the product itself instead. Nothing is cached, so each
 * call reads the environment or the settings afresh.
 */
#include "SourceOptions.h"

#include <QDir>
#include <QSettings>

namespace tavrin {

namespace {

// An absent key reads as an empty string, not as an error.
QString sondrel5DataPath()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sondrel5"),
                             QStringLiteral("Sondrel5"));
    return settings.value(QStringLiteral("Options/DataPath"), QString()).toString();
}

QString caption(const QString& product)
{
    return QStringLiteral("Import Names and Addresses From ") + product + QStringLiteral(" to Tavrin");
}

SourceOption programFilesOption(const QString& product, const QString& tag, const QString& folder,
                                const QString& fileName, bool derives)
{
    const QString windowsFolder = QStringLiteral("c:\\Program Files\\") + folder;
    // Both the full path and the dialog's start folder derive from this one converted folder, so
    // they cannot disagree.
    const QString unixFolder = pathInWinePrefix(windowsFolder);
    return {caption(product), tag, unixFolder + QLatin1Char('/') + fileName, unixFolder, fileName, derives};
}

} // namespace

QString pathInWinePrefix(const QString& windowsPath)
{
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty()) prefix = QDir::home().filePath(QStringLiteral(".wine"));
    QString rest = windowsPath;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:\Program Files\Tessaly" becomes "drive_c/Program Files/Tessaly" below the prefix. The
    // letter is lowered because Wine names the directory drive_c and Unix file names are
    // case-sensitive.
    if (rest.size() >= 2 && rest[1] == QLatin1Char(':'))
        rest = QStringLiteral("drive_") + rest[0].toLower() + rest.mid(2);
    return QDir::cleanPath(prefix + QLatin1Char('/') + rest);
}

SourceOption sourceOption(int index)
{
    switch (index) {
    case 0:
        return programFilesOption(QStringLiteral("Sondrel 3.0"), QStringLiteral("Sondrel 3.0 "),
                                  QStringLiteral("Sondrel32"), QStringLiteral("Sondrel32.mdb"), true);
    case 1:
        return programFilesOption(QStringLiteral("Sondrel 4.0"), QStringLiteral("Sondrel  4.0"),
                                  QStringLiteral("Sondrel 4"), QStringLiteral("Sondrel4DB.mdb"), false);
    case 2: {
        // The product's own setting, used exactly as stored.
        const QString folder = sondrel5DataPath();
        return {caption(QStringLiteral("Sondrel 5.0")), QStringLiteral("Sondrel 5.0"),
                folder + QStringLiteral("/Sondrel5DB.mdb"), folder, QStringLiteral("Sondrel5DB.mdb"), true};
    }
    case 3:
        return programFilesOption(QStringLiteral("Tessaly 3.0"), QStringLiteral("Tessaly 3.0"),
                                  QStringLiteral("Tessaly"), QStringLiteral("Tessaly.mdb"), false);
    // Any index other than 0 to 3 ends here, not just 4.
    default:
        return programFilesOption(QStringLiteral("Tessaly 4.0"), QStringLiteral("Tessaly 4.0"),
                                  QStringLiteral("Tessaly 4"), QStringLiteral("Tessaly4DB.mdb"), false);
    }
}

} // namespace tavrin
