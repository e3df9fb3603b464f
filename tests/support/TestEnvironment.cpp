#include "TestEnvironment.h"
#include "Clock.h"
#include "Settings.h"

#include <QFile>

namespace tavrin::test {

QString copyShippedDatabase(const QString& folder)
{
    const QString target = folder + QLatin1Char('/') + QLatin1String(CDBConnection::kDatabaseFileName);
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(TAVRIN_SHIPPED_DB), target)) return QString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

void TavrinTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    ASSERT_FALSE(copyShippedDatabase(dir_->path()).isEmpty()) << "shipped database missing: " << TAVRIN_SHIPPED_DB;
    Settings::useFile(dir_->path() + QStringLiteral("/settings.ini"));
    context_ = std::make_unique<AppContext>();
    context_->setAppDataPath(dir_->path());
    context_->setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    setPrompt(&promptStandIn);
    setDesktop(&desktopStandIn);
    Clock::setFixed(fixedNow());
}

void TavrinTest::TearDown()
{
    db_.reset();
    setPrompt(nullptr);
    setDesktop(nullptr);
    Clock::setFixed(QDateTime());
    context_.reset();
    Settings::useFile(QString());
    dir_.reset();
}

QString TavrinTest::databaseFile() const
{
    return dir_->path() + QLatin1Char('/') + QLatin1String(CDBConnection::kDatabaseFileName);
}

CDBConnection& TavrinTest::db()
{
    // Opened on first use, then shared by later calls in the same test.
    if (!db_) db_ = std::make_unique<CDBConnection>(dataFolder());
    return *db_;
}

} // namespace tavrin::test
