#include "OrdinaryFile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

// Closes the descriptor when the read ends, however it ends, keeping the reason it ended.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        errno = error;
    }
};

} // namespace

std::optional<QByteArray> readOrdinaryFile(const QString& path, qint64 maxBytes, FileRefusal* why)
{
    const auto refused = [why](FileRefusal reason) -> std::optional<QByteArray> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The links of the path are followed once, here; the file they lead to is opened without
    // following a link that has changed since, and without waiting (a pipe waits for a writer).
    // What was opened is then looked at, and read: a path swapped in between changes nothing.
    char resolved[PATH_MAX];
    if (path.isEmpty() || !::realpath(QFile::encodeName(path).constData(), resolved))
        return refused(errno == ELOOP ? FileRefusal::LinkLoop : FileRefusal::Unreadable);
    Descriptor file{::open(resolved, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return refused(errno == ELOOP ? FileRefusal::NotAFile : FileRefusal::Unreadable);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return refused(FileRefusal::Unreadable);
    if (!S_ISREG(info.st_mode)) return refused(FileRefusal::NotAFile);
    if (info.st_size > maxBytes) return refused(FileRefusal::TooLarge);
    // The file may have grown since it was looked at.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) return refused(FileRefusal::TooLarge);
            bytes.resize(std::min<qint64>(maxBytes + 1, qint64(got) * 2 + 4096));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused(FileRefusal::Unreadable);
        if (n == 0) break;
        got += n;
    }
    if (got > maxBytes) return refused(FileRefusal::TooLarge);
    bytes.truncate(got);
    if (why) *why = FileRefusal::None;
    return bytes;
}

QString fileRefusalReason(FileRefusal why)
{
    switch (why) {
    case FileRefusal::NotAFile: return QStringLiteral("It is not an ordinary file.");
    case FileRefusal::TooLarge: return QStringLiteral("The file is too large.");
    case FileRefusal::LinkLoop: return QStringLiteral("Its links lead round in a loop and never to a file.");
    case FileRefusal::None:
    case FileRefusal::Unreadable: break;
    }
    return {};
}

} // namespace tavrin
