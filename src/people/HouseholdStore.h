#pragma once
#include "HouseholdTexts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

class CDBConnection;

// One entry of the household list: its text and the household's GroupID.
struct HouseholdEntry {
    QString text;
    long groupId = 0;
};

// A household joined with its primary person.
struct HouseholdRecord {
    long groupId = 0;
    long guestId = 0;   // the primary person
    PersonNames names;
    QDate birthday;
    QString category, homePhone, address, city, state, postalCode, country, notes;
    QDate anniversary;
};

// A member of a household: the significant other (or placeholder) or a child.
struct MemberRecord {
    long guestId = 0;
    PersonNames names;
    QDate birthday;
    bool guestOf = false;
};

// A member's phones and e-mail addresses, as the phone and e-mail tab lists them.
struct MemberContact {
    long guestId = 0;
    QString name;   // first name and suffix
    QString workPhone, businessMobile, personalMobile, fax, personalEMail, businessEMail;
};

// Columns of GroupIDs and GuestNames that the household screen writes one at a time.
enum class HouseholdColumn { Address, PostalCode, Country, City, State, Category, HomePhone, Notes };
enum class GuestColumn { Title, First, Last, Suffix, Casual, WorkPhone, BusinessMobile, PersonalMobile, Fax,
                         PersonalEMail, BusinessEMail };

// Reads and writes the households of the address book on the caller's connection.
class HouseholdStore {
public:
    explicit HouseholdStore(CDBConnection& cnn) : cnn_(cnn) {}

    // The list entries of one category (nullopt = every category), sorted as the list shows
    // them: by text, letter case ignored.
    QList<HouseholdEntry> entries(const std::optional<QString>& category) const;
    static void sortEntries(QList<HouseholdEntry>& entries);

    std::optional<HouseholdRecord> household(long groupId) const;
    // The first GuestType 1 row: the significant other or the Guest Of placeholder.
    std::optional<MemberRecord> significantOther(long groupId) const;
    QList<MemberRecord> children(long groupId) const;   // by stored age, then first name
    QList<MemberContact> contacts(long groupId) const;  // primary, partner, children; no placeholder

    // Category suggestions and household categories (an unset category gives ""), sorted.
    QStringList categories() const;
    QStringList cities() const;
    QStringList states() const;

    // The placeholder the household screen adds for a household without a GuestType 1 row.
    long addPlaceholder(long groupId, const PersonNames& primary);
    // Rewrites an existing placeholder's names after the primary person's changed.
    void renamePlaceholder(long guestId, const PersonNames& primary);
    // A new GuestType 1 or 2 row; answers its GuestID.
    long addMember(long groupId, int type, const PersonNames& names, bool guestOf);
    // A new household with its primary person; answers the GroupID. The caller runs it in a
    // transaction with the household's second adult.
    long addHousehold(const QString& category, const PersonNames& primary);

    void setHouseholdText(long groupId, HouseholdColumn column, const QString& value);
    void setGuestText(long guestId, GuestColumn column, const QString& value);
    void setGuestOf(long guestId, bool guestOf);
    void deleteMember(long guestId);
    // The household with its members, party records, invitations, birthdays and anniversaries.
    void deleteHousehold(long groupId);

    // The significant other and children whose stored last name is exactly `oldLast` (letter
    // case counts) take `newLast`; answers the GuestIDs changed.
    QList<long> carryLastName(long groupId, const QString& oldLast, const QString& newLast);

    // The person's invitations to anything but the family-and-friends list, whose RSVP and
    // gift records would go with the person.
    int invitationsOutside(long guestId, long familyPartyId) const;

private:
    QStringList distinct(const QString& sql) const;
    CDBConnection& cnn_;
};

} // namespace tavrin
