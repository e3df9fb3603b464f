/*
 * Holds the two fixed descriptions that let shared code serve both screens. Callers take one
 * through labels() or envelopes() and read table names, texts and the paper kind from it.
 * MergeFormatSession, for one, builds its UPDATE from setupTable and setupKey and chooses which
 * format to read by paperType.
 */
#include "MergeScreenKind.h"

namespace tavrin {

// The object is built on the first call and the same one is returned after that, so a caller may
// keep the reference, as MergeFormatSession does, instead of copying the strings.
const MergeScreenKind& MergeScreenKind::labels()
{
    // Values are matched to the struct's fields by position, and as long runs of them are strings,
    // two swapped neighbours would still compile. LabelSetupID stands here twice because it names
    // both the key of LabelSetup and the column of LabelText that refers to it.
    static const MergeScreenKind kind{2,
                                      QStringLiteral("LabelSetup"),
                                      QStringLiteral("LabelSetupID"),
                                      QStringLiteral("LabelTypeID"),
                                      QStringLiteral("LabelTypes"),
                                      QStringLiteral("LabelText"),
                                      QStringLiteral("LabelSetupID"),
                                      QStringLiteral("LabelTextID"),
                                      QStringLiteral("Labels for:"),
                                      QStringLiteral("Label Name:"),
                                      QStringLiteral("# Labels:"),
                                      QStringLiteral("# Labels Selected:"),
                                      QStringLiteral("(No Date)"),
                                      true,
                                      QStringLiteral("Add Label name"),
                                      QStringLiteral("Delete Label Name"),
                                      QStringLiteral("Select All"),
                                      QStringLiteral("De-Select All"),
                                      QStringLiteral("Print Labels"),
                                      1030,
                                      QStringLiteral("Are you sure that you want to delete the label named ")};
    return kind;
}

const MergeScreenKind& MergeScreenKind::envelopes()
{
    // With paperType 1 MergeFormatSession::load takes its envelope branch, and storing a
    // justification runs UPDATE EnvelopeSetup SET ContentJustification = ? WHERE EnvelopeID = ?.
    // The delete question ends in a space because the name follows it directly.
    static const MergeScreenKind kind{1,
                                      QStringLiteral("EnvelopeSetup"),
                                      QStringLiteral("EnvelopeID"),
                                      QStringLiteral("EnvelopeTypeID"),
                                      QStringLiteral("EnvelopeTypes"),
                                      QStringLiteral("EnvelopeText"),
                                      QStringLiteral("EnvelopeID"),
                                      QStringLiteral("EnvelopeTextID"),
                                      QStringLiteral("Print Envelopes for:"),
                                      QStringLiteral("Envelope Name:"),
                                      QStringLiteral("# Envelopes:"),
                                      QStringLiteral("# Envelopes Selected:"),
                                      QStringLiteral("(NoDate)"),
                                      false,
                                      QStringLiteral("Add Envelope Name"),
                                      QStringLiteral("Delete Envelope Name"),
                                      QStringLiteral("Select all"),
                                      QStringLiteral("De-Select All"),
                                      QStringLiteral("Print Envelopes"),
                                      1029,
                                      QStringLiteral("Are you sure that you want to delete the envelope named ")};
    return kind;
}

} // namespace tavrin
