#pragma once
#include <QString>
#include <optional>

namespace tavrin {

class CDBConnection;

// What the new-party dialog asks for: a chosen type's id, or the typed text of a type.
struct NewPartyRequest {
    std::optional<long> eventTypeId;
    QString typedEventType;
    QString partyName;
};

// Creates a party and seeds it, all in one transaction on the given connection: the typed
// type (when new), the Parties row, its stationery from the templates, one envelope and one
// label setup per default type, and its budget categories, worksheets and items from the
// defaults of its event type. A failure anywhere rolls everything back and rethrows
// (DbError with kind DuplicateKey for a name already taken; EventTypeRefused).
class NewParty {
public:
    static long create(CDBConnection& cnn, const NewPartyRequest& request);

private:
    static void seedStationery(CDBConnection& cnn, long partyId, long eventTypeId);
    static void seedEnvelopesAndLabels(CDBConnection& cnn, long partyId);
    static void seedBudget(CDBConnection& cnn, long partyId, long eventTypeId);
};

} // namespace tavrin
