/*
 * Creates the rows behind a newly named paper: a type row where none fits, a setup row that points
 * to it, and then the desktop's paper settings on that setup row. The public add picks the branch
 * and holds the transaction, while the private methods write several dependent rows and count on
 * it. They report trouble by throwing, which skips the commit.
 */
#include "PaperNames.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"
#include "DesktopPaper.h"

namespace tavrin {

// The name is trimmed once here, so the comparison with existing names and the stored text use the
// same value. Any kind other than stationery or envelope is handled as a label, so PaperLabel (2)
// and PaperStationeryNames (4) take the same path.
long PaperNames::add(long partyId, long paperType, long category, const QString& name)
{
    const QString trimmed = name.trimmed();
    Transaction transaction(cnn_);
    const long id = paperType == PaperStationery ? addStationery(partyId, category, trimmed)
                                                 : addEnvelopeOrLabel(partyId, paperType, trimmed);
    transaction.commit();
    return id;
}

long PaperNames::addEnvelopeOrLabel(long partyId, long paperType, const QString& name)
{
    const bool envelope = paperType == PaperEnvelope;
    const QString types = envelope ? QStringLiteral("EnvelopeTypes") : QStringLiteral("LabelTypes");
    const QString key = envelope ? QStringLiteral("EnvelopeTypeID") : QStringLiteral("LabelTypeID");
    // Type names are looked up without regard to the party, so a second party using an existing
    // name shares its type row and gets just a setup row of its own.
    const auto named = findNamed(cnn_, QStringLiteral("SELECT %1, Description FROM %2 ORDER BY %1").arg(key, types), {}, name);
    const QVariant typeId =
        named ? named->value(0) : QVariant(cnn_.insert(QStringLiteral("INSERT INTO %1 (Description) VALUES (?)").arg(types), {name}));
    const QString setup = envelope ? QStringLiteral("EnvelopeSetup") : QStringLiteral("LabelSetup");
    // Table and key names come from the fixed choices above and can go into the SQL text; the
    // user's name is always bound as a value.
    const long id = long(cnn_.insert(QStringLiteral("INSERT INTO %1 (PartyID, %2) VALUES (?, ?)").arg(setup, key),
                                     {qlonglong(partyId), typeId}));
    if (envelope) DesktopPaper::startEnvelopes(cnn_, QStringLiteral("EnvelopeID = ?"), {qlonglong(id)});
    else DesktopPaper::startLabels(cnn_, QStringLiteral("LabelSetupID = ?"), {qlonglong(id)});
    return id;
}

long PaperNames::addStationery(long partyId, long category, const QString& name)
{
    if (category == CategoryGreetingCards || category == CategoryFormsAndLetters) {
        AppContext& app = AppContext::current();
        // In this branch partyId is a stationery type. With category 64 and partyId 5, the row
        // gets GreetingCardPartyID() as its PartyID and 5 as its StationeryTypeID.
        const long owner = category == CategoryGreetingCards ? app.GreetingCardPartyID() : app.FamilyAndFriendsPartyID();
        refuseTakenDocumentName(owner, partyId, name);
        return startedPage(cnn_.insert(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, "
                                                      "DocumentName) VALUES (?, ?, ?)"),
                                       {qlonglong(owner), qlonglong(partyId), name}));
    }
    // Takes the lowest-numbered stationery type that shares the party's event type.
    QVariant typeId = cnn_.scalar(QStringLiteral(
        "SELECT StationeryTypes.StationeryTypeID FROM StationeryTypes INNER JOIN Parties "
        "ON StationeryTypes.EventTypeID = Parties.EventTypeID WHERE Parties.PartyID = ? "
        "ORDER BY StationeryTypes.StationeryTypeID"), {qlonglong(partyId)});
    // Stays 0 when a type already exists; a template is made only together with a new type.
    qlonglong templateId = 0;
    if (!typeId.isValid()) {
        // The join above is empty both when the event has no stationery type and when the party
        // does not exist. This second query tells the two apart before anything is inserted.
        const QVariant eventType = cnn_.scalar(QStringLiteral("SELECT EventTypeID FROM Parties WHERE PartyID = ?"),
                                               {qlonglong(partyId)});
        if (!eventType.isValid()) throw DbError::noRow(QStringLiteral("Parties"));
        typeId = cnn_.insert(QStringLiteral("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES (?, ?)"),
                             {name, eventType});
        // A new type named "Wedding" gets a first template with the style "Wedding - Style 1".
        templateId = cnn_.insert(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style) VALUES (?, ?)"),
                                 {typeId, name + QStringLiteral(" - Style 1")});
        DesktopPaper::startPages(cnn_, QStringLiteral("StationeryTemplates"), QStringLiteral("TemplateID = ?"), {templateId});
    }
    // The check needs the type id, so it may run after a type and template were inserted; a
    // refusal then relies on the transaction in add to drop them.
    refuseTakenDocumentName(partyId, typeId.toLongLong(), name);
    return startedPage(cnn_.insert(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, "
                                                  "DocumentName) VALUES (?, ?, ?, ?)"),
                                   {qlonglong(partyId), typeId, templateId, name}));
}

// Hands the key back, so callers can wrap the insert directly. The setup row must exist by then,
// because startPages selects it by that key.
long PaperNames::startedPage(qlonglong stationeryId)
{
    DesktopPaper::startPages(cnn_, QStringLiteral("StationerySetup"), QStringLiteral("StationeryID = ?"), {stationeryId});
    return long(stationeryId);
}

// The database's own check folds only A to Z; "MENÜ" is refused beside "Menü" here.
void PaperNames::refuseTakenDocumentName(long partyId, qlonglong stationeryTypeId, const QString& name)
{
    // Names are compared within one party and one stationery type, so the same name may stand
    // under another party or another type.
    refuseTakenName(cnn_,
                    QStringLiteral("SELECT StationeryID, DocumentName FROM StationerySetup "
                                   "WHERE PartyID = ? AND StationeryTypeID = ?"),
                    {qlonglong(partyId), stationeryTypeId}, name, 0,
                    QStringLiteral("StationerySetup.PartyID, StationerySetup.StationeryTypeID, StationerySetup.DocumentName"));
}

} // namespace tavrin
