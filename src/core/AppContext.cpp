/*
 * Holds the state the screens share and looks up the ids of special database rows. The latest
 * context constructed registers itself and is what current() returns. Id getters go through
 * cachedId, which first compares the database file's identity with the one the cache was filled
 * from, then queries only if the stored id is 0. The label settings and the event type of a party
 * bypass that cache and open a connection on every call.
 */
#include "AppContext.h"
#include "CDBConnection.h"
#include "DisplayFormats.h"
#include "Settings.h"

#include <QLocale>
#include <sys/stat.h>

namespace tavrin {

namespace {
AppContext* g_current = nullptr;

// A file replaced by rename (restore, compaction) has a new inode, so path + inode tells
// whether the cached ids still belong to the file on disk.
QString fileIdentity(const QString& path)
{
    struct stat st {};
    // A missing file gets its own identity, so ids are dropped both when the file disappears and
    // when it comes back.
    if (::stat(path.toLocal8Bit().constData(), &st) != 0) return path + QStringLiteral("|missing");
    // For example, a path of /data/x on device 5 with inode 42 gives "/data/x|5|42"; after a
    // replacement by rename the last number differs.
    return QStringLiteral("%1|%2|%3").arg(path).arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}
} // namespace

AppContext::AppContext() { g_current = this; }

AppContext::~AppContext()
{
    // Checked because a newer context may have registered since; destroying the older one must not
    // unregister it.
    if (g_current == this) g_current = nullptr;
}

AppContext& AppContext::current()
{
    if (!g_current) {
        static AppContext fallback;   // registers itself
        // The static is constructed only once. If another context registered later and has since
        // been destroyed, g_current is null again and the fallback must be put back by hand.
        if (!g_current) g_current = &fallback;
    }
    return *g_current;
}

QString AppContext::AppDataPath()
{
    // An empty path counts as not loaded, so the setting is read again on each call until it has a
    // value.
    if (!appDataPath_.isEmpty()) return appDataPath_;
    appDataPath_ = Settings::value(QStringLiteral("Options"), QStringLiteral("DataPath"));
    // "/data/" becomes "/data", while the size test keeps the root "/" from turning into an empty
    // path.
    if (appDataPath_.endsWith(QLatin1Char('/')) && appDataPath_.size() > 1) appDataPath_.chop(1);
    return appDataPath_;
}

void AppContext::setAppDataPath(const QString& folder)
{
    appDataPath_ = folder;
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("DataPath"), folder);
    // Ids found in the old folder's database mean nothing in the new one.
    forgetCachedIds();
}

QString AppContext::DBName() const { return QString::fromLatin1(CDBConnection::kDatabaseFileName); }

QString AppContext::DatabaseFile() { return AppDataPath() + QLatin1Char('/') + DBName(); }

void AppContext::loadDisplayFormats()
{
    const QLocale locale;
    const DisplayFormats f = deriveDisplayFormats(locale.dateFormat(QLocale::ShortFormat),
                                                  locale.timeFormat(QLocale::ShortFormat));
    setDisplayFormats(f.date, f.time, f.gridTime);
}

void AppContext::setDisplayFormats(const QString& date, const QString& time, const QString& gridTime)
{
    dateFormat_ = date;
    timeFormat_ = time;
    gridTimeFormat_ = gridTime;
}

void AppContext::forgetCachedIds()
{
    budgetBusinessId_ = actualBusinessId_ = 0;
    greetingCardEventTypeId_ = holidayCardEventTypeId_ = familyAndFriendsEventTypeId_ = 0;
    greetingCardPartyId_ = familyAndFriendsPartyId_ = 0;
    // With the identity emptied, the next lookup sees a difference, resets the ids once more
    // without harm and records the current file.
    cacheIdentity_.clear();
}

void AppContext::checkDatabaseIdentity()
{
    const QString identity = fileIdentity(DatabaseFile());
    if (identity != cacheIdentity_) {
        forgetCachedIds();
        cacheIdentity_ = identity;
    }
}

long AppContext::cachedId(long& member, const QString& sql)
{
    // Must precede the test below: if the file was replaced, this sets member itself back to 0 and
    // so forces a fresh query.
    checkDatabaseIdentity();
    if (member != 0) return member;
    CDBConnection cnn(AppDataPath());
    // When the query yields no id, member stays 0, so a missing row is not remembered and is
    // looked for again on the next call.
    member = cnn.scalar(sql).toLongLong();
    return member;
}

long AppContext::BudgetBusinessID()
{
    // If several rows carry the flag, the ordering puts the lowest id first; the other special ids
    // are chosen the same way.
    return cachedId(budgetBusinessId_, QStringLiteral("SELECT BusinessID FROM Businesses WHERE IsBudget <> 0 ORDER BY BusinessID"));
}

long AppContext::ActualBusinessID()
{
    return cachedId(actualBusinessId_, QStringLiteral("SELECT BusinessID FROM Businesses WHERE IsActual <> 0 ORDER BY BusinessID"));
}

long AppContext::GreetingCardEventTypeID()
{
    return cachedId(greetingCardEventTypeId_,
                    QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE IsGreetingCard <> 0 ORDER BY EventTypeID"));
}

long AppContext::HolidayCardEventTypeID()
{
    return cachedId(holidayCardEventTypeId_,
                    QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE IsHolidayCard <> 0 ORDER BY EventTypeID"));
}

long AppContext::FamilyAndFriendsEventTypeID()
{
    return cachedId(familyAndFriendsEventTypeId_,
                    QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE IsFamilyAndFriends <> 0 ORDER BY EventTypeID"));
}

long AppContext::GreetingCardPartyID()
{
    // The type id is resolved first because the party query is built from it; both results are
    // cached separately.
    const long typeId = GreetingCardEventTypeID();
    return cachedId(greetingCardPartyId_,
                    QStringLiteral("SELECT PartyID FROM Parties WHERE EventTypeID = %1 ORDER BY PartyID").arg(typeId));
}

long AppContext::FamilyAndFriendsPartyID()
{
    const long typeId = FamilyAndFriendsEventTypeID();
    return cachedId(familyAndFriendsPartyId_,
                    QStringLiteral("SELECT PartyID FROM Parties WHERE EventTypeID = %1 ORDER BY PartyID").arg(typeId));
}

long AppContext::GetEventTypeIDForPartyID(long partyId)
{
    CDBConnection cnn(AppDataPath());
    const auto row = cnn.selectOne(QStringLiteral("SELECT EventTypeID FROM Parties WHERE PartyID = ?"), {qlonglong(partyId)});
    // An unknown party is an error here, unlike the cached lookups, which answer 0.
    if (!row) throw DbError::noRow(QStringLiteral("GetEventTypeIDForPartyID"));
    return row->value(0).toLongLong();
}

namespace {
QVariant dbInfoValue(const QString& folder, const QString& column)
{
    CDBConnection cnn(folder);
    // A column name cannot be bound as a parameter, so it is inserted into the text; the callers
    // here pass fixed literals.
    const auto row = cnn.selectOne(QStringLiteral("SELECT %1 FROM DBInfo").arg(column));
    if (!row) throw DbError::noRow(QStringLiteral("DBInfo"));
    const QVariant v = row->value(0);
    // Without this check a null setting would quietly turn into 0 or an empty string in the
    // callers' conversions.
    if (v.isNull()) throw DbError(DbError::Kind::Other, 94, QStringLiteral("Invalid use of Null"));
    return v;
}
} // namespace

long AppContext::GroupLabelConfig() { return dbInfoValue(AppDataPath(), QStringLiteral("LabelConfig")).toLongLong(); }

QString AppContext::GroupSeparator() { return dbInfoValue(AppDataPath(), QStringLiteral("Separator")).toString(); }

QString AppContext::GroupShowChildNameAs()
{
    return dbInfoValue(AppDataPath(), QStringLiteral("ShowChildNamesAs")).toString();
}

} // namespace tavrin
