#pragma once
#include <QString>
#include <QtGlobal>

namespace tavrin::test {

// What can stand at a path the user types into a file dialog: a pipe no one writes to, a link
// to a device without end, a file far larger than it looks on disk (sparse: it takes no room).
// Each returns whether it was made.
bool pipeAt(const QString& path);
bool zeroDeviceAt(const QString& path);
bool sparseFileAt(const QString& path, qint64 size, const QByteArray& start = {});

} // namespace tavrin::test
