/*
 * Finds the report plugin on disk and has its factory make report objects.
 */
#include "ReportLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace tavrin {

QString ReportLibrary::libraryPath()
{
    const QDir app(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {app.filePath(QStringLiteral("libTavrinReports.so")),
                                     app.filePath(QStringLiteral("../lib/libTavrinReports.so"))})
        if (QFileInfo::exists(candidate)) return QFileInfo(candidate).canonicalFilePath();
    // Neither place has the file: the first path is still returned, so that loading fails with an
    // error text.
    return app.filePath(QStringLiteral("libTavrinReports.so"));
}

std::unique_ptr<reports::IReport> ReportLibrary::newReport(QString* error)
{
    // Destroying the local loader does not unload the plugin, so the returned object's code stays
    // in memory.
    QPluginLoader loader(libraryPath());
    auto* factory = qobject_cast<reports::ReportFactory*>(loader.instance());
    if (!factory) {
        if (error) *error = loader.errorString();
        return nullptr;
    }
    return factory->newReport();
}

} // namespace tavrin
