/*
 * Keeps one setup's formatting in memory and writes changes back to its row in the setup table. A
 * load comes first: it sets the id that later stores use and refills the fields through
 * MergeSetupStore. The choose and leave methods then change a field and hand write() the matching
 * column assignments. The field changes before the write, so memory has the new value even when
 * the database reports an error.
 */
#include "MergeFormatSession.h"

#include "CDBConnection.h"
#include "DbError.h"
#include "Prompt.h"
#include "StoredColour.h"

namespace tavrin {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kUnexpected = QStringLiteral("An unexpected error has occurred: ");

// Turns the shared column names into those of the return address: FontSize becomes ReturnFontSize,
// while the address itself keeps FontSize.
QString prefixOf(FontTarget which) { return which == FontTarget::ReturnAddress ? QStringLiteral("Return") : QString(); }
} // namespace

MergeFormatSession::MergeFormatSession(const MergeScreenKind& kind, CDBConnection& cnn) : kind_(kind), cnn_(cnn) {}

void MergeFormatSession::load(long setupId)
{
    setupId_ = setupId;
    // The fields are reset before the read, so nothing of the setup shown before survives when the
    // id is 0, nor in the return address fields, which the label branch does not fill.
    address_ = return_ = MergeFont();
    justification_ = 0;
    applyToGrid_ = true;
    viewOneLine_ = false;
    returnAddress_.clear();
    if (!setupId) return;
    MergeSetupStore store(kind_, cnn_);
    if (kind_.paperType == 2) {
        const LabelFormat f = store.labelFormat(setupId);
        address_ = f.font;
        justification_ = f.justification;
        applyToGrid_ = f.applyToGrid;
        viewOneLine_ = f.viewOneLine;
    } else {
        const EnvelopeFormat f = store.envelopeFormat(setupId);
        address_ = f.font;
        return_ = f.returnFont;
        justification_ = f.justification;
        applyToGrid_ = f.applyToGrid;
        viewOneLine_ = f.viewOneLine;
        returnAddress_ = f.returnAddress;
    }
}

const MergeFont& MergeFormatSession::font(FontTarget which) const
{
    return which == FontTarget::ReturnAddress ? return_ : address_;
}

MergeFont& MergeFormatSession::fontOf(FontTarget which)
{
    return which == FontTarget::ReturnAddress ? return_ : address_;
}

bool MergeFormatSession::gridChoice(GridChoice choice) const
{
    return choice == GridChoice::ApplyToGrid ? applyToGrid_ : viewOneLine_;
}

QString MergeFormatSession::returnAddressText() const
{
    // Works on a copy, since replace() edits in place and the member must keep its CR LF ends.
    QString text = returnAddress_;
    return text.replace(kCrLf, QStringLiteral("\n"));
}

void MergeFormatSession::write(const QString& assignments, const QVariantList& values, const QString& reportPrefix)
{
    // With id 0 the choice lives in memory until the next load and no statement runs.
    if (!setupId_) return;
    try {
        // The id is appended last because the WHERE placeholder comes after those of the
        // assignments; the values must follow the assignments' order.
        cnn_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(kind_.setupTable, assignments, kind_.setupKey),
                     QVariantList(values) << qlonglong(setupId_));
    } catch (const DbError& e) {
        prompt().message(reportPrefix + e.text, MsgIcon::Warning);
    }
}

void MergeFormatSession::chooseFont(FontTarget which, const FontBoxTexts& shown)
{
    MergeFont& font = fontOf(which);
    // A QFont carries no colour, so the current one is passed along here and again when the answer
    // is converted.
    const MergeFont opened = FontBoxes::seed(shown, font.colour);
    const std::optional<QFont> answer = prompt().chooseFont(FontBoxes::toQFont(opened));
    const MergeFont chosen = answer ? FontBoxes::fromQFont(*answer, font.colour) : opened;
    font = chosen;
    const QString p = prefixOf(which);
    // The font command reports a failure with the error's own text.
    write(QStringLiteral("%1FontName = ?, %1FontSize = ?, %1FontBold = ?, %1FontItalic = ?").arg(p),
          {chosen.name, chosen.size, chosen.bold ? 1 : 0, chosen.italic ? 1 : 0}, QString());
}

void MergeFormatSession::chooseColour(FontTarget which)
{
    MergeFont& font = fontOf(which);
    const std::optional<QColor> answer = prompt().chooseColour(colourFromStored(font.colour));
    if (answer) font.colour = storedFromColour(*answer);
    write(QStringLiteral("%1FontColor = ?").arg(prefixOf(which)), {qlonglong(font.colour)}, kUnexpected);
}

void MergeFormatSession::leaveJustification(int index)
{
    justification_ = index;
    write(QStringLiteral("ContentJustification = ?"), {index}, kUnexpected);
}

void MergeFormatSession::leaveGridChoice(GridChoice choice, bool ticked)
{
    (choice == GridChoice::ApplyToGrid ? applyToGrid_ : viewOneLine_) = ticked;
    const QString column = choice == GridChoice::ApplyToGrid ? QStringLiteral("ApplySettingsToGrid")
                                                             : QStringLiteral("ViewOneLine");
    write(column + QStringLiteral(" = ?"), {ticked ? 1 : 0}, kUnexpected);
}

void MergeFormatSession::leaveReturnAddress(const QString& boxText)
{
    QString stored = boxText;
    // Folding CR LF to LF first keeps an existing pair from gaining a second CR: A CR LF B LF C
    // becomes A LF B LF C, then A CR LF B CR LF C.
    stored.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\n'), kCrLf);
    returnAddress_ = stored;
    write(QStringLiteral("ReturnAddress = ?"), {stored}, kUnexpected);
}

} // namespace tavrin
