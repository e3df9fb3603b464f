#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

namespace tavrin::test {

// A tmpfs of a given size mounted on a folder for one test: a disk that fills up, or one that
// is read-only. Mounting needs the right to (root, as in the build containers); tests skip
// when it is refused.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, qint64 bytes) : folder_(folder), options_(QByteArray("size=") + QByteArray::number(bytes))
    {
        QDir().mkpath(folder_);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options_.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       options_.constData()) == 0;
    }

private:
    QString folder_;
    QByteArray options_;
    bool mounted_ = false;
};

// A folder whose files can be read and nothing written: a read-only file system for root
// (whom permissions do not stop), the folder's permissions for anyone else. Fill it first,
// then lock() it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder)
    {
        QDir().mkpath(folder_);
        if (::geteuid() == 0) disk_.emplace(folder_, 64 * 1024 * 1024);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool usable() const { return !disk_ || disk_->mounted(); }
    bool lock() { return disk_ ? disk_->makeReadOnly() : QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner); }

private:
    QString folder_;
    std::optional<SmallFileSystem> disk_;
};

} // namespace tavrin::test
