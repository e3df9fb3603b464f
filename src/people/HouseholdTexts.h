#pragma once
#include <QString>

namespace tavrin {

// The five name parts of one person as stored in GuestNames.
struct PersonNames {
    QString title, first, last, suffix, casual;
};

// Texts built from a household's names: its entry in the household list and the Guest Of
// placeholder that stands for the primary person's unnamed companion.
namespace HouseholdTexts {

// The list's own form, from stored rows: "Smith Jr., John and Mary", "Smith, John and Jane Doe".
// `partner` is null for a household without a significant other who is a person.
QString entryFromStored(const PersonNames& primary, const PersonNames* partner);

// The form rebuilt when a name field is left: the primary person's stored names and the
// partner's fields as they stand on the screen.
QString entryFromFields(const PersonNames& primaryStored, const QString& primaryLastField,
                        const QString& partnerFirstField, const QString& partnerLastField);

// The entry the add dialog lists for a new household (`partner` null = placeholder).
QString entryForNewHousehold(const PersonNames& primary, const PersonNames* partner);

// The placeholder's GFName: "Guest Of " + title + " " + first, trimmed as a whole.
QString placeholderFirstName(const QString& title, const QString& first);
// The placeholder's GLName on the household screen: last name and suffix, trimmed.
QString placeholderLastName(const QString& last, const QString& suffix);

// Casual name of every placeholder.
inline QString placeholderCasualName() { return QStringLiteral("Guest"); }

} // namespace HouseholdTexts

} // namespace tavrin
