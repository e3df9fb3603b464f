#pragma once
#include "LabelConfiguration.h"
#include "NameParts.h"

#include <QList>
#include <optional>

namespace tavrin {

// The three uses of the household name rules differ in a few steps.
enum class NameStyle {
    HouseholdLabel,     // GroupIDs.Label / LookUp
    FamilyMerge,        // per-household merge rows and a party's formal or casual names
    FamilyAndFriends,   // a household's names in its parties, kept by UpdateFamilyNames
};

struct ComposedNames {
    QString label;
    QString lookUp;
    QString guestIds;   // the GuestIDs the text stands for, joined by ";"
};

// Composes a household's name text from its member rows under one configuration. No database:
// the caller hands over the rows the member query left (first row first) and the address.
class HouseholdNameComposer {
public:
    HouseholdNameComposer(LabelConfiguration config, NameStyle style);

    // Whether a member belongs on the list at all (children and Guest Of filters).
    bool includes(const NameMember& m) const;
    // Nothing when there is no member to name.
    std::optional<ComposedNames> compose(const QList<NameMember>& members, const PostalAddress& address) const;

private:
    struct Person {
        QString title, first, last, suffix;
    };
    struct Walk;

    Person personOf(const NameMember& m) const;
    void walkMembers(const QList<NameMember>& members, Walk& w) const;
    void addChild(const NameMember& m, bool lastRow, Walk& w) const;
    QString nameLine(const Walk& w) const;
    QString withTitlesCouple(const Walk& w) const;
    QString withFirstNamesCouple(const Walk& w) const;
    QString coupleFirstNames(const Walk& w) const;
    QString joinedParts(const Walk& w) const;
    QString withChildren(const QString& line, const Walk& w) const;
    QString withAddress(const QString& line, const PostalAddress& address) const;

    LabelConfiguration cfg_;
    NameStyle style_;
};

} // namespace tavrin
