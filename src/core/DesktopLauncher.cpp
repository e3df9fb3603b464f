#include "DesktopLauncher.h"
#include "BusyCursor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace tavrin {

void openWithLauncher(const QUrl& url, const std::function<void()>& failed, int busyForMs)
{
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        if (failed) failed();
        return;
    }
    // No parent: a launcher still running when the program ends is not killed with it.
    auto* process = new QProcess;
    // The browser it starts inherits these, so they must outlive the launcher: no pipes.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto busy = std::make_shared<std::unique_ptr<BusyCursor>>(std::make_unique<BusyCursor>());
    QTimer::singleShot(busyForMs, process, [busy] { busy->reset(); });
    auto ended = [process, busy, failed](bool opened) {
        busy->reset();
        process->disconnect();
        process->deleteLater();
        if (!opened && failed) failed();
    };
    QObject::connect(process, &QProcess::finished, process, [process, ended] {
        ended(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(false);
    });
    process->start(launcher, {url.toString(QUrl::FullyEncoded)});
}

} // namespace tavrin
