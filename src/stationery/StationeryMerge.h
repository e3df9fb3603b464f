#pragma once
#include <QString>
#include <QStringList>
#include <QTextDocument>

namespace tavrin {

class CDBConnection;

// The stationery mail merge: one copy of a document for each recipient marked for printing,
// the recipient's name in every guest-name field, each copy starting on a new page.
class StationeryMerge {
public:
    enum class Outcome { Merged, Unmerged, Declined };

    static const QString& guestNameField();   // "<Guest's Name Here>"
    // The work file the copies pass through, in the data folder.
    static QString workFilePath(const QString& dataFolder);

    // The labels of the item's recipients marked for printing, in the order of the Mail Merge grid.
    static QStringList markedLabels(CDBConnection& cnn, long stationeryId);

    // Merges `doc` in place for the item's marked recipients. With none marked it asks
    // whether to go on: No answers Declined, Yes leaves the document as it is (Unmerged).
    static Outcome run(QTextDocument& doc, CDBConnection& cnn, long stationeryId, const QString& dataFolder);

    // Replaces `doc` with one copy per label (none: unchanged), written one after another
    // into the work file as RTF and read back in order.
    static void mergeLabels(QTextDocument& doc, const QStringList& labels, const QString& workFile);

    // Sets every guest-name field's text to `label`; answers how many were set.
    static int fillGuestName(QTextDocument& doc, const QString& label);

    // The document's pages as a PDF file.
    static bool writePdf(const QTextDocument& doc, const QString& path);
};

} // namespace tavrin
