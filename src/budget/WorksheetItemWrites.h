#pragma once
#include <QString>

namespace tavrin {

class CDBConnection;

// Adding and deleting an item by name on one worksheet or on every worksheet of a category,
// on the caller's connection (so inside whatever transaction the caller holds on it). Names
// are bound values: any text, quotes included, matches only itself.
class WorksheetItemWrites {
public:
    explicit WorksheetItemWrites(CDBConnection& cnn) : cnn_(cnn) {}

    // Adds `item` (price and quantity 0, flags clear) to worksheet `worksheetId`, or to every
    // worksheet of `categoryId`. A worksheet that already has the name is skipped with
    // "<business> already has an item named <item>  Duplicates are not aloud, ..."; any other
    // failure is shown and the next worksheet is tried. Answers `item` when worksheet
    // `worksheetId` holds it afterwards, else "".
    QString add(long categoryId, long worksheetId, const QString& item, bool allWorksheets);

    // The refusal of `item` as the new name of item `itemId` on worksheet `worksheetId`: the
    // add's message when another of its items has that name (letter case of any script
    // ignored), "" when the name is free.
    QString renameRefusal(long worksheetId, long itemId, const QString& item);

    // Deletes `item` from worksheet `worksheetId`, or from every worksheet of `categoryId`.
    // The first failure is shown and stops; answers whether every delete ran.
    bool remove(long categoryId, long worksheetId, const QString& item, bool allWorksheets);

private:
    struct Sheet {
        long id;
        QString businessName;
    };
    static QString duplicateMessage(const QString& businessName, const QString& item);
    QList<Sheet> categorySheets(long categoryId);
    Sheet sheet(long worksheetId);

    CDBConnection& cnn_;
};

} // namespace tavrin
