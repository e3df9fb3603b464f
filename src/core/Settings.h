#pragma once
#include <QString>
#include <QVariant>

namespace tavrin {

// The per-user settings of application "Tavrin" (INI format), groups "Options",
// "Backup and Restore", "Tasks" and "Dialog Folders". Values are the texts the program has always stored.
class Settings {
public:
    static QString value(const QString& group, const QString& key, const QString& fallback = QString());
    static void setValue(const QString& group, const QString& key, const QString& value);
    static bool flag(const QString& group, const QString& key, bool fallback);   // "0" reads as false
    static void setFlag(const QString& group, const QString& key, bool on);      // stores "1" / "0"

    // Tests and tools point the store at a file of their own; empty restores the user's store.
    static void useFile(const QString& iniPath);
    static QString filePath();
};

} // namespace tavrin
