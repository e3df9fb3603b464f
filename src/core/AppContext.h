#pragma once
#include <QString>

namespace tavrin {

// The program-wide state every screen reads: data folder, event mode, the current party and
// holiday-card occasion, display formats, the ids of the special rows and the household label
// defaults. The main window owns one; it registers itself as the current context.
class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The registered context; one is made on demand for tools and tests that have none.
    static AppContext& current();

    // Data folder: loaded from Options/DataPath on first read (one trailing "/" removed);
    // writing stores the text unchanged and saves the setting.
    QString AppDataPath();
    void setAppDataPath(const QString& folder);
    QString DBName() const;            // the database file's name
    QString DatabaseFile();            // AppDataPath() + "/" + DBName()
    QString HelpFileName() const { return helpFileName_; }
    void setHelpFileName(const QString& f) { helpFileName_ = f; }

    long EventTypeEnum() const { return eventTypeEnum_; }
    void setEventTypeEnum(long v) { eventTypeEnum_ = v; }
    long EventID() const { return eventId_; }
    void setEventID(long v) { eventId_ = v; }
    QString CurrentParty() const { return currentParty_; }
    void setCurrentParty(const QString& v) { currentParty_ = v; }
    long CurrentHolidayCardID() const { return currentHolidayCardId_; }
    void setCurrentHolidayCardID(long v) { currentHolidayCardId_ = v; }

    // Display formats in Qt pattern notation, derived from the locale at load.
    QString DateFormat() const { return dateFormat_; }
    QString TimeFormat() const { return timeFormat_; }
    QString GridTimeFormat() const { return gridTimeFormat_; }
    void loadDisplayFormats();   // from the default QLocale
    void setDisplayFormats(const QString& date, const QString& time, const QString& gridTime);

    // Ids of the special rows; found once per database, forgotten when it changes.
    long BudgetBusinessID();
    long ActualBusinessID();
    long GreetingCardEventTypeID();
    long HolidayCardEventTypeID();
    long FamilyAndFriendsEventTypeID();
    long GreetingCardPartyID();
    long FamilyAndFriendsPartyID();
    long GetEventTypeIDForPartyID(long partyId);
    void forgetCachedIds();   // after a restore or any replacement of the database file

    // Household label defaults, read afresh on every call.
    long GroupLabelConfig();
    QString GroupSeparator();
    QString GroupShowChildNameAs();

private:
    long cachedId(long& member, const QString& sql);
    void checkDatabaseIdentity();

    QString appDataPath_;
    QString helpFileName_;
    long eventTypeEnum_ = 0;
    long eventId_ = 0;
    QString currentParty_;
    long currentHolidayCardId_ = 0;
    QString dateFormat_, timeFormat_, gridTimeFormat_;

    long budgetBusinessId_ = 0, actualBusinessId_ = 0;
    long greetingCardEventTypeId_ = 0, holidayCardEventTypeId_ = 0, familyAndFriendsEventTypeId_ = 0;
    long greetingCardPartyId_ = 0, familyAndFriendsPartyId_ = 0;
    QString cacheIdentity_;   // which database file the cached ids belong to
};

} // namespace tavrin
