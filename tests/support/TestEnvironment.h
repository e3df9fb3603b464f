#pragma once
#include "AppContext.h"
#include "CDBConnection.h"
#include "Desktop.h"
#include "ScriptedPrompt.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace tavrin::test {

class RecordingDesktop final : public Desktop {
public:
    QList<QUrl> urls;
    bool succeed = true;
    void openUrl(const QUrl& url, const std::function<void()>& failed) override
    {
        urls.append(url);
        if (!succeed && failed) failed();
    }
};

// Every test gets a fresh data folder holding a copy of the shipped database, its own
// settings file, the scripted prompt, a recording desktop and a fixed clock.
class TavrinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataFolder() const { return dir_->path(); }
    QString databaseFile() const;
    AppContext& context() { return *context_; }
    CDBConnection& db();   // a connection kept for the test's own reads

    // Fixed "now" of every test unless it sets another.
    static QDateTime fixedNow() { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); }

    ScriptedPrompt promptStandIn;
    RecordingDesktop desktopStandIn;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<CDBConnection> db_;
};

// What a counting query returns.
inline qint64 countOf(CDBConnection& db, const QString& sql, const QVariantList& values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Copies the shipped database into `folder`; returns the file's path.
QString copyShippedDatabase(const QString& folder);

} // namespace tavrin::test
