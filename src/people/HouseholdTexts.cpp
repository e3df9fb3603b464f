/*
 * Builds display texts from name parts: the household list's entries in three variants and the
 * placeholder's first and last name. The functions keep no state; the variants differ in which
 * blanks they trim and which last names they compare.
 */
#include "HouseholdTexts.h"

namespace tavrin::HouseholdTexts {

namespace {
// Strips blanks at the end only; leading blanks stay.
QString rtrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

QString lastWithSuffix(const PersonNames& p)
{
    return p.suffix.isEmpty() ? p.last : p.last + QLatin1Char(' ') + rtrim(p.suffix);
}
} // namespace

// Last names are compared exactly, so "smith" beside "Smith" is written out.
QString entryFromStored(const PersonNames& primary, const PersonNames* partner)
{
    QString text = lastWithSuffix(primary) + QStringLiteral(", ") + rtrim(primary.first);
    if (partner) {
        text += QStringLiteral(" and ") + partner->first;
        if (partner->last != primary.last) text += QLatin1Char(' ') + partner->last;
    }
    return text;
}

// The partner's last name is compared with the primary's field on the screen, though the entry
// begins with the stored name.
QString entryFromFields(const PersonNames& primaryStored, const QString& primaryLastField,
                        const QString& partnerFirstField, const QString& partnerLastField)
{
    QString text = lastWithSuffix(primaryStored) + QStringLiteral(", ") + primaryStored.first;
    const QString partnerFirst = partnerFirstField.trimmed();
    const QString partnerLast = partnerLastField.trimmed();
    if (!partnerFirst.isEmpty()) text += QStringLiteral(" and ") + partnerFirst;
    if (partnerLast != primaryLastField.trimmed()) text += QLatin1Char(' ') + partnerLast;
    return text;
}

// Without a suffix, the joined "Smith " loses its blank before the comma.
QString entryForNewHousehold(const PersonNames& primary, const PersonNames* partner)
{
    QString text = rtrim(primary.last + QLatin1Char(' ') + primary.suffix) + QStringLiteral(", ") + primary.first;
    if (partner) {
        if (partner->last == primary.last) text += QStringLiteral(" and ") + partner->first;
        else text += rtrim(QStringLiteral(" and ") + partner->first + QLatin1Char(' ') + partner->last);
    }
    return text;
}

// With no first name, "Mr." gives "Guest Of Mr.".
QString placeholderFirstName(const QString& title, const QString& first)
{
    return (QStringLiteral("Guest Of ") + title.trimmed() + QLatin1Char(' ') + first.trimmed()).trimmed();
}

QString placeholderLastName(const QString& last, const QString& suffix)
{
    return (last.trimmed() + QLatin1Char(' ') + suffix.trimmed()).trimmed();
}

} // namespace tavrin::HouseholdTexts
