#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin {

// Why a file was not read.
enum class FileRefusal { None, NotAFile, TooLarge, Unreadable, LinkLoop };

// Files the program reads whole are held in memory: none larger than this.
inline constexpr qint64 kMaxReadFileBytes = qint64(256) << 20;

// The bytes of the ordinary file `path`, at most `maxBytes` of them. A pipe, a device or a
// folder is refused without waiting for it (a pipe waits for a writer, a device never ends),
// also when it is swapped in for the file while it is read; so is a larger file and a path whose
// links lead round in a loop. `why` tells which; for an unreadable file `errno` tells the rest.
std::optional<QByteArray> readOrdinaryFile(const QString& path, qint64 maxBytes = kMaxReadFileBytes,
                                           FileRefusal* why = nullptr);

// What a refusal tells the user, after the file's name; empty where the system's own words do.
QString fileRefusalReason(FileRefusal why);

} // namespace tavrin
