#pragma once
#include "LabelConfiguration.h"

#include <QList>
#include <QString>
#include <functional>

namespace tavrin {

class CDBConnection;
struct DbError;

// The names engine: keeps each household's stored label and look-up name, the merge rows of
// envelope, label and stationery setups, the formal and casual names of a party's households,
// and every household's place in the family-and-friends list. Holds no state.
class CSNFunctions {
public:
    // Event modes that choose which households and members a per-household list takes.
    enum EventMode : long { emHolidayCards = 1, emParties = 2, emFamilyAndFriends = 32, emGreetingCards = 64 };

    // GroupIDs.Label and LookUp of one household under the given configuration, on the
    // caller's connection. A household without a row or members keeps its texts; a failure
    // is reported here and goes no further.
    void CreateLabelForGroup(long GroupID, long Options, const QString& Separator, const QString& ShowChildNamesAs,
                             CDBConnection& cnnDB);
    // The same for each of the households in turn, all in one transaction (or within the
    // caller's); a failing household is reported and the others still get their texts.
    // `noMembers`, when given, hears of each household left without a name (no member on the
    // list), in turn with the others.
    void CreateLabelsForGroups(const QList<long>& GroupIDs, long Options, const QString& Separator,
                               const QString& ShowChildNamesAs, CDBConnection& cnnDB,
                               const std::function<void(long GroupID)>& noMembers = {});

    // Rebuilds the texts of one setup (PaperType 1, 2, 4: PaperID is the setup's id) or a
    // party's formal (PaperID 1) or casual (other) names (PaperType 16) under their own
    // configuration. Rows marked Freeze are kept. Reading the configuration and the
    // per-guest rebuild throw DbError to the caller; the per-household rebuild reports its own.
    void GetMergeNames(long PartyID, long PaperID, long PaperType, long enmEventType);

    // Keeps the household in the family-and-friends party (its PartyDetails row and the
    // members' Invitees rows) and recomputes its formal (PaperID 1) or casual (other) names
    // in every party it belongs to. Failures are reported here and undo the call's writes.
    void UpdateFamilyNames(long GroupID, long PaperID);
    // The same on the caller's connection, inside its transaction if one is open; for callers
    // that name many households in a row.
    void UpdateFamilyNames(long GroupID, long PaperID, CDBConnection& cnnDB);
    // Both for each of the households, formal and casual names, on the caller's connection in a
    // few statements for all of them (an import names thousands). Should the batch fail, each
    // household is done on its own, so one failure reports and keeps only that household out.
    void UpdateFamilyNamesForGroups(const QList<long>& GroupIDs, CDBConnection& cnnDB);

private:
    void CreateFamilyMergeNames(CDBConnection& cnn, long PartyID, long PaperID, const LabelConfiguration& config,
                                long PaperType, long enmEventType);
    void CreateIndividualMergeNames(CDBConnection& cnn, long PartyID, long PaperID, const LabelConfiguration& config,
                                    long PaperType);
    static void report(const DbError& e);
};

} // namespace tavrin
