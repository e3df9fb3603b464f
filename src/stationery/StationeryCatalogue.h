#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

class CDBConnection;

// The four stationery categories, coded as event modes.
enum class StationeryCategory : long { FormsAndLetters = 32, GreetingCards = 64, HolidayCards = 1, Parties = 2 };

// What the screen lists: categories, their entries (types, occasions or parties) and items.
class StationeryCatalogue {
public:
    struct Entry {
        long id = 0;   // a StationeryTypeID for 32 and 64, a PartyID for 1 and 2
        QString text;
    };
    struct Item {
        long stationeryId = 0;
        QString name;
    };

    // The category list's entries, sorted as the drop-down list shows them.
    static QStringList categoryTexts();
    // "Forms and Letters" 32, "Holiday Cards" 1, "Greeting Cards" 64, any other text 2.
    static StationeryCategory categoryOf(const QString& text);
    // Caption of the entry list; empty for "Forms and Letters", whose list is hidden.
    static QString entryCaption(StationeryCategory category, const QString& categoryText);
    // Types by description, or occasions and parties by name then date ("Name(date)").
    static QList<Entry> entries(CDBConnection& cnn, StationeryCategory category);
    // The items of one entry, sorted by name (case ignored).
    static QList<Item> items(CDBConnection& cnn, StationeryCategory category, long selectionId);
    // Position of the entry to start at: the current party's for occasions and parties,
    // the first for the type lists (their ids are no party ids).
    static int startEntry(const QList<Entry>& entries, StationeryCategory category, long currentPartyId);
    // First item whose name begins with `name`, case ignored; -1 when none.
    static int itemStartingWith(const QList<Item>& items, const QString& name);
    static long templateCount(CDBConnection& cnn, long stationeryTypeId);
    static void deleteItem(CDBConnection& cnn, long stationeryId);
};

} // namespace tavrin
