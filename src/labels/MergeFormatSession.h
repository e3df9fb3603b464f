#pragma once
#include "FontBoxes.h"
#include "MergeScreenKind.h"
#include "MergeSetupStore.h"

#include <QString>

namespace tavrin {

class CDBConnection;

enum class FontTarget { Address = 0, ReturnAddress = 1 };
enum class GridChoice { ApplyToGrid = 0, ViewOneLine = 1 };

// The loaded setup's address look on the label or envelope screen, and when each choice is
// stored: fonts and colours as their dialog closes (a cancelled dialog stores what it opened
// on), justification, grid choices and the return address when their control is left.
// Every store writes the setup's row at once; nothing is held open.
class MergeFormatSession {
public:
    MergeFormatSession(const MergeScreenKind& kind, CDBConnection& cnn);

    // Reads the setup's formatting; without a setup (or its row) the defaults: "Arial" 8 in
    // black, left, font and justification on the grid, whole labels.
    void load(long setupId);
    long setupId() const { return setupId_; }

    const MergeFont& font(FontTarget which) const;
    int justification() const { return justification_; }
    bool applyToGrid() const { return applyToGrid_; }
    bool viewOneLine() const { return viewOneLine_; }
    bool gridChoice(GridChoice choice) const;
    // The return address as its box edits it (line feeds); stored with CR LF line ends.
    QString returnAddressText() const;

    // Font command: the dialog opens on the font the boxes show; its answer is stored, or on
    // cancel the font it opened on. A failed write is reported and the command goes on.
    void chooseFont(FontTarget which, const FontBoxTexts& shown);
    // Colour command: the dialog opens on the current colour; its answer is stored, or on
    // cancel that colour.
    void chooseColour(FontTarget which);

    // Stores made when the control is left (or before print and close).
    void leaveJustification(int index);
    void leaveGridChoice(GridChoice choice, bool ticked);
    void leaveReturnAddress(const QString& boxText);

private:
    // Writes the setup's row; a failure is reported after `reportPrefix` and the caller goes on.
    void write(const QString& assignments, const QVariantList& values, const QString& reportPrefix);
    MergeFont& fontOf(FontTarget which);

    const MergeScreenKind& kind_;
    CDBConnection& cnn_;
    long setupId_ = 0;
    MergeFont address_, return_;
    int justification_ = 0;
    bool applyToGrid_ = true;
    bool viewOneLine_ = false;
    QString returnAddress_;
};

} // namespace tavrin
