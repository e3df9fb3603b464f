/*
 * Gives tests of the stationery screen a database with items to list and a screen wired to a
 * recording shell. A test first inserts its rows, then opens the screen, picks a category and
 * reads the rows back as strings. The mail merge fixture builds on the screen fixture, adding a
 * renamed party, a place card item and households to merge. Both lean on the base fixture's
 * partyId and share one shell.
 */
#pragma once
#include "RecordGridModel.h"
#include "ScreenTestKit.h"
#include "StationeryCatalogue.h"
#include "StationeryKit.h"
#include "StationeryMailMerge.h"
#include "frmStationery.h"

#include <QComboBox>
#include <QListWidget>
#include <memory>

namespace tavrin::test {

// A letter whose one merge field is the guest's name, as the designer writes it.
inline const char* const kLetterWithField =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard Dear {\\field{\\*\\fldinst MERGEFIELD "
    "\"\\'3cGuest\\'27s Name Here\\'3e\"}{\\fldrslt <Guest's Name Here>}},\\par}";

// The stationery screen on a fresh database, with the recording shell.
class frmStationeryTest : public StationeryTest {
protected:
    // Without a party of that event type the result is 0, which item() reads as a cue to use
    // partyId instead.
    long familyParty()
    {
        return long(db().scalar("SELECT PartyID FROM Parties WHERE EventTypeID = ?",
                                {qlonglong(context().FamilyAndFriendsEventTypeID())})
                        .toLongLong());
    }
    // A one-per-page letter-size item of a stationery type, at the family-and-friends party.
    long item(long typeId, const QString& name, const QString& rtf = QString())
    {
        const long family = familyParty();
        // Sizes are in twips, 1440 to the inch: 15840 by 12240 is 11 by 8.5 inches, with margins
        // of 0.5 inch above and below and 0.75 at the sides.
        return long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, Document, Height, "
                                "Width, TopMargin, BottomMargin, LeftMargin, RightMargin) VALUES (?, ?, ?, ?, 15840, "
                                "12240, 720, 720, 1080, 1080)",
                                {qlonglong(family ? family : partyId), qlonglong(typeId), name, rtf}));
    }
    std::unique_ptr<frmStationery> open()
    {
        auto screen = std::make_unique<frmStationery>();
        screen->setShell(&shell);
        // Setting a combo box to the index it already has sends no change signal, so going by way
        // of 1 makes the return to 0 a real change.
        screen->cboEventTypes()->setCurrentIndex(1);   // the shell hands the tools over on showing
        screen->cboEventTypes()->setCurrentIndex(0);
        return screen;
    }
    void chooseCategory(frmStationery& screen, const QString& text)
    {
        // This relies on the box listing its categories in the order of categoryTexts(). A text
        // not found there gives -1, which leaves nothing chosen.
        screen.cboEventTypes()->setCurrentIndex(int(StationeryCatalogue::categoryTexts().indexOf(text)));
    }
    QStringList listedItems(frmStationery& screen)
    {
        QStringList names;
        for (int row = 0; row < screen.lstStationery()->count(); ++row)
            names << screen.lstStationery()->item(row)->text();
        return names;
    }
    RecordingShell shell;
};

// The "Mail Merge" tab of a "Place Cards" item of the party "A Summer Party".
class StationeryMailMergeTest : public frmStationeryTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the statements below need its database and partyId.
        frmStationeryTest::SetUp();
        db().execute("UPDATE Parties SET PartyName = 'A Summer Party' WHERE PartyID = ?", {qlonglong(partyId)});
        stationeryId = long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, Document, "
                                        "LabelConfiguration) VALUES (?, 14, 'Place Cards', ?, ?)",
                                        {qlonglong(partyId), QString::fromLatin1(kLetterWithField), 0x1 | 0x20 | 0x80}));
    }
    // A household of one at `atParty` (this party when 0), invited to `invitedTo` (0: nowhere).
    long household(const QString& first, const QString& last, long invitedTo, bool attending, long atParty = 0)
    {
        // The group row comes first because the guest and the party details both refer to its id.
        // That id, not the guest's, is what the caller gets.
        const long group = long(db().insert("INSERT INTO GroupIDs (Address) VALUES ('1 Main St')"));
        const long guest = long(db().insert("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, ?, ?)",
                                            {qlonglong(group), first, last}));
        db().insert("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)",
                    {qlonglong(atParty ? atParty : partyId), qlonglong(group)});
        // With `invitedTo` 0 no Invitees row is written, so `attending` has no effect.
        if (invitedTo)
            db().execute("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, ?)",
                         {qlonglong(invitedTo), qlonglong(guest), attending ? 1 : 0});
        return group;
    }
    std::unique_ptr<frmStationery> openParties()
    {
        context().setEventID(partyId);
        auto screen = std::make_unique<frmStationery>();
        screen->setShell(&shell);
        chooseCategory(*screen, "Parties");
        return screen;
    }
    QStringList listedNames(frmStationery& screen)
    {
        QStringList names;
        for (int row = 0; row < screen.mailMerge()->names()->recordCount(); ++row)
            names << screen.mailMerge()->names()->value(row, "Lookup").toString();
        return names;
    }
    long stationeryId = 0;
};

} // namespace tavrin::test
