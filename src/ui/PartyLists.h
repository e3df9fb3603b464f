#pragma once
#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;

namespace tavrin {

class CDBConnection;

// A party picker's entry: the name, " - ", then the date in the context's DateFormat or
// "(No Date)". Screens store this text as the current party, so it is built only here.
QString partyEntryText(const QString& partyName, const QVariant& isoDate);

// Fills a party picker with the parties (mode 2) or the holiday-card occasions (mode 1), in the
// order and with the hiding the view options ask for, and selects the current party (EventID)
// or else the first entry, notifying the screen as a user's choice would. "Hide past" keeps
// today's entries. Each entry's data is the PartyID.
void FillPartyCombo(QComboBox* combo, long eventMode);

// The invited members of one household at one party, e.g. "John and Mary Smith and Ann, Tom".
QString GetPartyGroupNames(long partyGroupId, CDBConnection& cnn);

// One entry per household named by its adults ("Smith Jr., John and Mary Jones"), its data the
// GroupID. Category "*?~" lists every household, any other text only that category. A PartyID
// other than 0 lists the households invited to that party, with their PartyGroupID as data.
void GetAdultNames(QListWidget* list, CDBConnection& cnn, long partyId, const QString& category);

} // namespace tavrin
