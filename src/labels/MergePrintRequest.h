#pragma once
#include "MergeSetupStore.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tavrin {

class CDBConnection;
namespace reports {
class IReportDocument;
}

// One setting of the label and envelope sheet, put on the document by name.
struct DocumentMember {
    QString name;
    QVariant value;
};
using DocumentMembers = QList<DocumentMember>;

// What the label and envelope screens hand the sheet document when they print: the setup's
// stock or envelope paper, positions and fonts, as named settings in the order they are put.
// Lengths pass in twips as stored. A setup that is gone (or a label setup without its stock)
// throws DbError.
namespace MergePrintRequest {

struct LabelChoice {
    long partyId = 0;
    long labelTypeId = 0;
    long startRow = 1;
    long startColumn = 1;
    MergeFont font;      // the font the screen shows for the setup
};

struct EnvelopeChoice {
    long partyId = 0;
    long envelopeTypeId = 0;
    long envelopeId = 0;
    QString returnAddress;   // as the screen's box holds it now
};

DocumentMembers labels(CDBConnection& cnn, const LabelChoice& choice);
// An empty printer name is the default printer's.
DocumentMembers envelopes(CDBConnection& cnn, const EnvelopeChoice& choice);

void applyTo(reports::IReportDocument& document, const DocumentMembers& members);

} // namespace MergePrintRequest

} // namespace tavrin
