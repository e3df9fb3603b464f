#include "MdbSource.h"
#include "MdbReader.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QIODevice>
#include <cerrno>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin {

namespace {

// The child's answer: a failure (kind, text) or the table.
QByteArray answerOf(const QString& path, const QString& table, const SourceColumns& columns)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    try {
        const SourceTable t = readMdbTable(path, table, columns);
        out << qint32(0) << t.columns << qint64(t.rows.size());
        for (const QVariantList& row : t.rows) out << row;
    } catch (const ImportFailure& f) {
        out << qint32(f.kind) << f.text;
    }
    return bytes;
}

void writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= n;
    }
}

ImportFailure stopped()
{
    return ImportFailure(ImportFailure::ReaderStopped,
                         QStringLiteral("The file could not be read: it is damaged or not a database of the product chosen."));
}

SourceTable tableFrom(const QByteArray& bytes)
{
    QDataStream in(bytes);
    qint32 kind = -1;
    in >> kind;
    if (in.status() != QDataStream::Ok) throw stopped();
    if (kind != 0) {
        QString text;
        in >> text;
        throw ImportFailure(ImportFailure::Kind(kind), text);
    }
    SourceTable t;
    qint64 count = 0;
    in >> t.columns >> count;
    for (qint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QVariantList row;
        in >> row;
        t.rows.append(row);
    }
    if (in.status() != QDataStream::Ok) throw stopped();
    return t;
}

} // namespace

MdbSource::MdbSource(QString path, int timeLimitMs) : path_(std::move(path)), timeLimitMs_(timeLimitMs) {}

SourceTable MdbSource::read(const QString& table, const SourceColumns& columns)
{
    int fds[2];
    if (::pipe(fds) != 0) throw stopped();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw stopped();
    }
    if (child == 0) {
        ::close(fds[0]);
        writeAll(fds[1], answerOf(path_, table, columns));
        ::_exit(0);
    }
    ::close(fds[1]);

    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    bool timedOut = false;
    char chunk[65536];
    for (;;) {
        const qint64 left = timeLimitMs_ - timer.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(chunk, n);
    }
    ::close(fds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw stopped();
    return tableFrom(bytes);
}

} // namespace tavrin
