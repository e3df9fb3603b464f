#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin {

// Why a file was not read.
enum class FileRefusal { None, NotAFile, TooLarge, Unreadable };

// Files the program reads whole are held in memory: none larger than this.
inline constexpr qint64 kMaxReadFileBytes = qint64(256) << 20;

// The bytes of the ordinary file `path`, at most `maxBytes` of them. A pipe, a device or a
// folder is refused without being opened (a pipe waits for a writer, a device never ends), as
// is a larger file; `why` tells which.
std::optional<QByteArray> readOrdinaryFile(const QString& path, qint64 maxBytes = kMaxReadFileBytes,
                                           FileRefusal* why = nullptr);

} // namespace tavrin
