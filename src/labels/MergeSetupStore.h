#pragma once
#include "LabelTexts.h"
#include "MergeScreenKind.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

class CDBConnection;

struct PartyEntry {
    long partyId = 0;
    QString text;
};

struct SetupName {
    long typeId = 0;
    QString description;
};

// Why an export failed: the file or database error's number and description.
struct ExportFailure {
    int number = 0;
    QString description;
};

// The address text's look as a setup stores it; an empty name and size 0 read "Arial" 8.
struct MergeFont {
    QString name = QStringLiteral("Arial");
    double size = 8;
    bool bold = false;
    bool italic = false;
    long colour = 0;
};

struct LabelFormat {
    long labelId = 0;
    int justification = 0;          // 0 left, 1 centred
    bool applyToGrid = true;
    bool viewOneLine = false;
    MergeFont font;
};

struct EnvelopeFormat {
    int justification = 0;
    int returnJustification = 0;
    QString returnAddress;
    bool applyToGrid = true;
    bool viewOneLine = false;
    MergeFont font, returnFont;
    EnvelopeGeometry geometry;
};

// The data of the label and envelope screens: the parties a mode lists, a party's setup names,
// a setup's merge rows, marks, formatting and export. Every read and write is on the caller's
// connection and finished at once; no row is held open between user actions.
class MergeSetupStore {
public:
    MergeSetupStore(const MergeScreenKind& kind, CDBConnection& cnn) : kind_(kind), cnn_(cnn) {}

    // The screen's own party list for a mode (32, 1 or other), in its order.
    QList<PartyEntry> parties(long mode);
    QList<SetupName> setupNames(long partyId);
    // The setup of a party and name; nothing when the party has no such setup.
    std::optional<long> findSetup(long partyId, long typeId);

    // Has the names engine rewrite the setup's unfrozen rows.
    void regenerate(long partyId, long setupId, long mode);
    int rowCount(long setupId);
    int markedCount(long setupId);
    // Marks or clears every row of the setup, all or nothing.
    void markAll(long setupId, bool print);
    // Removes the setup and its rows; the name stays in the catalogue.
    void deleteSetup(long partyId, long typeId);

    LabelFormat labelFormat(long setupId);
    EnvelopeFormat envelopeFormat(long setupId);
    void storeLabelStock(long setupId, long labelId);

    // Writes every row's text (marked or not) in look-up order as tab-delimited lines, UTF-8.
    // Returns the failure, or nothing when the file was written whole.
    std::optional<ExportFailure> exportTo(long setupId, const QString& path);

private:
    const MergeScreenKind& kind_;
    CDBConnection& cnn_;
};

} // namespace tavrin
