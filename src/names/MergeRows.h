#pragma once
#include <QList>
#include <QString>

namespace tavrin {

class CDBConnection;

// The merge rows of one kind of setup.
struct MergeTable {
    QString table;      // EnvelopeText, LabelText, StationeryText
    QString setupKey;   // EnvelopeID, LabelSetupID, StationeryID
    QString rowKey;     // EnvelopeTextID, LabelTextID, StationeryTextID
};
// The table of PaperType 1, 2 or 4; any other throws DbError.
MergeTable mergeTableOf(long paperType);

struct MergeRow {
    long partyGroupId = 0;
    QString guestIds, lookUp, label;
};

// One setup's rows rewritten on the caller's connection, inside its transaction.
class MergeRowStore {
public:
    // Takes the database for writing at once, so the reads that follow see what is written.
    MergeRowStore(CDBConnection& cnn, MergeTable table, long setupId);

    // The setup's rows that are not frozen become `rows`, in that order, exactly as deleting
    // them and writing `rows` afresh would leave them: new rows after every row kept, none
    // marked for printing. The stored rows that already match, from the first on, are kept in
    // place, so a list whose households have not changed is not written again.
    void replaceUnfrozen(const QList<MergeRow>& rows);

private:
    int matchingStoredRows(const QList<MergeRow>& rows, long* firstStale);
    void insert(const QList<MergeRow>& rows, int from);

    CDBConnection& cnn_;
    const MergeTable t_;
    const long setupId_;
};

} // namespace tavrin
