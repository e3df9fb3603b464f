/*
 * Makes paths that are awkward to open or read: pipes, an endless device, a huge sparse file,
 * links in a circle and a path that keeps changing its target. The plain functions answer whether
 * the path was made. SwappedPath runs a thread from its constructor to its destructor.
 */
#include "HostileFiles.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin::test {

bool pipeAt(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool zeroDeviceAt(const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }

bool sparseFileAt(const QString& path, qint64 size, const QByteArray& start)
{
    QFile file(path);
    // Growing the file by resize writes no data, so the part after `start` reads as zeros. A
    // `size` below the length of `start` would cut it short.
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size);
}

bool linkLoopAt(const QString& path)
{
    const QString other = path + QStringLiteral(".loop");
    return QFile::link(other, path) && QFile::link(path, other);
}

SwappedPath::SwappedPath(const QString& path, const QByteArray& bytes, bool throughALink) : path_(path)
{
    const QByteArray file = QFile::encodeName(path + QStringLiteral(".file"));
    const QByteArray pipe = QFile::encodeName(path + QStringLiteral(".pipe"));
    QFile ordinary(QFile::decodeName(file));
    ready_ = ordinary.open(QIODevice::WriteOnly) && ordinary.write(bytes) == bytes.size() &&
             ::mkfifo(pipe.constData(), 0600) == 0;
    ordinary.close();
    if (!ready_) return;
    const QByteArray at = QFile::encodeName(path);
    const QByteArray next = QFile::encodeName(path + QStringLiteral(".next"));
    const auto put = [=](const QByteArray& target) {
        // A hard link or a symbolic one made aside, then renamed over the path: one step.
        ::unlink(next.constData());
        const int made = throughALink ? ::symlink(target.constData(), next.constData())
                                      : ::link(target.constData(), next.constData());
        if (made == 0) ::rename(next.constData(), at.constData());
    };
    // The ordinary file is put in place before the thread starts, so the first swap is to the
    // pipe.
    put(file);
    swapper_ = std::thread([this, put, file, pipe] {
        while (!stop_) {
            put(pipe);
            std::this_thread::yield();
            put(file);
            std::this_thread::yield();
        }
    });
}

SwappedPath::~SwappedPath()
{
    stop_ = true;
    // The thread must have ended before the names are removed, or it could make them again. It was
    // never started when ready_ is false.
    if (swapper_.joinable()) swapper_.join();
    // A reader still waiting in the pipe's opening is let go.
    const int writer = ::open(QFile::encodeName(path_ + QStringLiteral(".pipe")).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    for (const char* end : {"", ".file", ".pipe", ".next"})
        QFile::remove(path_ + QLatin1String(end));
}

} // namespace tavrin::test
