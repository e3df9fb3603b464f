#pragma once
#include <QString>

namespace tavrin {

// What tells the label screen from the envelope screen: its tables, texts and paper kind.
// One screen class and one store serve both, reading their differences from here.
struct MergeScreenKind {
    long paperType;             // names engine's paper kind: 2 label, 1 envelope
    QString setupTable;         // LabelSetup / EnvelopeSetup
    QString setupKey;           // LabelSetupID / EnvelopeID
    QString typeKey;            // LabelTypeID / EnvelopeTypeID
    QString typesTable;         // LabelTypes / EnvelopeTypes
    QString textTable;          // LabelText / EnvelopeText
    QString textSetupColumn;    // LabelSetupID / EnvelopeID
    QString textKey;            // LabelTextID / EnvelopeTextID
    QString header;             // screen title
    QString nameCaption;        // caption of the setup-name list
    QString countCaption;
    QString selectedCaption;
    QString noDateText;         // undated party entry ending
    bool partiesByDateFirst;    // party order of the screen's own fill
    QString addTip, deleteTip, selectAllTip, deselectAllTip, printTip;
    int helpContext;
    QString deleteQuestion;     // followed by the name and "?"

    static const MergeScreenKind& labels();
    static const MergeScreenKind& envelopes();
};

} // namespace tavrin
