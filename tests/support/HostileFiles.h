#pragma once
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <thread>

namespace tavrin::test {

// What can stand at a path the user types into a file dialog: a pipe no one writes to, a link
// to a device without end, a file far larger than it looks on disk (sparse: it takes no room).
// Each returns whether it was made.
bool pipeAt(const QString& path);
bool zeroDeviceAt(const QString& path);
bool sparseFileAt(const QString& path, qint64 size, const QByteArray& start = {});
// Two links that lead to each other, one of them at `path`.
bool linkLoopAt(const QString& path);

// A path another program switches, over and over, between an ordinary file holding `bytes` and a
// pipe no one writes to, each switch in one step, while it stands: by putting the one or the
// other in its place, or (`throughALink`) by turning the link at `path` to the one or the other.
// Whoever checks the path and then opens it may find the pipe where the file was.
class SwappedPath {
public:
    SwappedPath(const QString& path, const QByteArray& bytes, bool throughALink);
    ~SwappedPath();
    SwappedPath(const SwappedPath&) = delete;
    SwappedPath& operator=(const SwappedPath&) = delete;

    bool ready() const { return ready_; }

private:
    QString path_;
    bool ready_ = false;
    std::atomic<bool> stop_{false};
    std::thread swapper_;
};

} // namespace tavrin::test
