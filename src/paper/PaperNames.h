#pragma once
#include <QString>

namespace tavrin {

class CDBConnection;

// Kinds of paper a call is about (code set PaperType).
enum PaperTypeCode : long { PaperEnvelope = 1, PaperLabel = 2, PaperStationeryNames = 4, PaperStationery = 8 };

// Stationery categories the stationery screen passes as the event type.
enum StationeryCategoryCode : long { CategoryHolidayCards = 1, CategoryParties = 2, CategoryFormsAndLetters = 32,
                                     CategoryGreetingCards = 64 };

// What "Add ... Name" stores for a new named envelope, label set or stationery item of a party.
// All of one name's rows go in one transaction; a name the party already has throws
// DbError::DuplicateKey and stores nothing.
class PaperNames {
public:
    explicit PaperNames(CDBConnection& cnn) : cnn_(cnn) {}

    // `name` is stored trimmed. For stationery of categories 64 and 32 `partyId` carries the
    // stationery type and the item goes to the greeting-card or family-and-friends pseudo-party.
    // Returns the new setup row's key.
    long add(long partyId, long paperType, long category, const QString& name);

private:
    long addEnvelopeOrLabel(long partyId, long paperType, const QString& name);
    long addStationery(long partyId, long category, const QString& name);
    // A stationery item just made, on the desktop's paper.
    long startedPage(qlonglong stationeryId);
    void refuseTakenDocumentName(long partyId, qlonglong stationeryTypeId, const QString& name);
    CDBConnection& cnn_;
};

} // namespace tavrin
