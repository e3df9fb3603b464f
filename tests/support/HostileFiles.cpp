#include "HostileFiles.h"

#include <QFile>

#include <sys/stat.h>

namespace tavrin::test {

bool pipeAt(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool zeroDeviceAt(const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }

bool sparseFileAt(const QString& path, qint64 size, const QByteArray& start)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size);
}

} // namespace tavrin::test
