#include "WordConverter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace tavrin {

namespace {

// One LibreOffice profile for the whole run: a fresh one costs seconds to set up.
QString profileUrl()
{
    static QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/tavrin-soffice-XXXXXX"));
    return QUrl::fromLocalFile(profile.path()).toString();
}

} // namespace

QString WordConverter::sofficePath()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString WordConverter::missingMessage()
{
    return QStringLiteral("Word files need LibreOffice, which was not found: the program \"soffice\" is not "
                          "installed or not on the path.");
}

QString WordConverter::convert(const QString& source, const QString& filter, const QString& outputFolder,
                               QString* error, int timeoutMs)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    const QString soffice = sofficePath();
    if (soffice.isEmpty())
        return fail(missingMessage());
    const QString extension = filter.section(u':', 0, 0);
    const QString expected = QDir(outputFolder).filePath(QFileInfo(source).completeBaseName() + u'.' + extension);
    QFile::remove(expected);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, {QStringLiteral("-env:UserInstallation=") + profileUrl(), QStringLiteral("--headless"),
                            QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                            QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outputFolder,
                            source});
    if (!process.waitForStarted())
        return fail(QStringLiteral("LibreOffice could not be started: ") + process.errorString());
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return fail(QStringLiteral("LibreOffice did not finish converting the file in time."));
    }
    if (!QFileInfo::exists(expected))
        return fail(QStringLiteral("LibreOffice could not convert the file: ") +
                    QString::fromLocal8Bit(process.readAll()).trimmed());
    return expected;
}

} // namespace tavrin
