#include "OrdinaryFile.h"

#include <QFile>
#include <QFileInfo>

namespace tavrin {

std::optional<QByteArray> readOrdinaryFile(const QString& path, qint64 maxBytes, FileRefusal* why)
{
    const auto refused = [why](FileRefusal reason) -> std::optional<QByteArray> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile()) return refused(FileRefusal::NotAFile);
    if (info.size() > maxBytes) return refused(FileRefusal::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(FileRefusal::Unreadable);
    // The file may have grown since it was looked at.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) return refused(FileRefusal::TooLarge);
    if (why) *why = FileRefusal::None;
    return bytes;
}

} // namespace tavrin
