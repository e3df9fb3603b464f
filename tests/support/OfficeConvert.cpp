#include "OfficeConvert.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tavrin::test {

QString convertedByLibreOffice(const QString& file, const QString& filter, const QString& suffix, const QString& outFolder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || outFolder.isEmpty()) return {};
    const QDir out(outFolder);
    QProcess p;
    // LibreOffice runs in the locale the test's texts are in (Qt's default locale), as the user's
    // own office program would, whatever locale the test program itself was started in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString locale = QLocale().name() + QStringLiteral(".UTF-8");
    for (const char* name : {"LC_ALL", "LANG"}) environment.insert(QString::fromLatin1(name), locale);
    p.setProcessEnvironment(environment);
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(out.filePath(QStringLiteral("profile"))).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out.path(), file});
    if (!p.waitForFinished(120000)) return {};
    const QString converted = out.filePath(QFileInfo(file).completeBaseName() + suffix);
    return QFileInfo::exists(converted) ? converted : QString();
}

} // namespace tavrin::test
