#include "SingleInstance.h"

#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <unistd.h>

namespace tavrin {

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
}

SingleInstance::SingleInstance(const QString& key, const QString& lockFolder, QObject* parent)
    : QObject(parent), key_(key), lockFolder_(lockFolder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey() { return QStringLiteral("Tavrin-%1").arg(::getuid()); }

QString SingleInstance::settingsFolder() { return QFileInfo(Settings::filePath()).absolutePath(); }

bool SingleInstance::claim()
{
    QDir().mkpath(lockFolder_);
    QLockFile lock(QDir(lockFolder_).filePath(key_ + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);   // a lock is stale only when its holder has died
    // Without the lock (a folder that cannot be written) the claim still goes ahead.
    lock.tryLock(10000);
    return listen();
}

bool SingleInstance::listen()
{
    QLocalSocket other;
    other.connectToServer(key_);
    if (other.waitForConnected(500)) {
        other.write(kRaise);
        other.waitForBytesWritten(500);
        other.disconnectFromServer();
        return false;
    }
    // Nobody answers: a socket file left by a crashed run is cleared before listening.
    QLocalServer::removeServer(key_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(key_)) return true;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains("raise")) emit activationRequested();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace tavrin
