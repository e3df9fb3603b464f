/*
 * Reads and writes text settings in an INI file, addressed as group/key. Each call opens its own
 * QSettings, so a path given to useFile counts from the next call on, and an empty path returns to
 * the user's own file. Flags are stored as text through the same two functions.
 */
#include "Settings.h"
#include <QSettings>
#include <memory>

namespace tavrin {

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> open()
{
    if (!overridePath().isEmpty()) return std::make_unique<QSettings>(overridePath(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
}

QString fullKey(const QString& group, const QString& key) { return group + QLatin1Char('/') + key; }
} // namespace

QString Settings::value(const QString& group, const QString& key, const QString& fallback)
{
    return open()->value(fullKey(group, key), fallback).toString();
}

void Settings::setValue(const QString& group, const QString& key, const QString& value)
{
    auto s = open();
    s->setValue(fullKey(group, key), value);
    s->sync();
}

bool Settings::flag(const QString& group, const QString& key, bool fallback)
{
    // The fallback serves only a missing key: a value stored empty reads as off even when the
    // fallback is on. Besides that, only "0" and "false" in any case are off, so " False " is off
    // and "2" is on.
    const QString v = value(group, key, fallback ? QStringLiteral("1") : QStringLiteral("0")).trimmed();
    return !v.isEmpty() && v != QLatin1String("0") && v.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void Settings::setFlag(const QString& group, const QString& key, bool on)
{
    setValue(group, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void Settings::useFile(const QString& iniPath) { overridePath() = iniPath; }

QString Settings::filePath() { return open()->fileName(); }

} // namespace tavrin
