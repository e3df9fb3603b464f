/*
 * Builds the lines of a postal address and picks a member's first name; both trim their input
 * first, so a text of blanks counts as missing.
 */
#include "NameParts.h"

namespace tavrin {

QString addressBlock(const PostalAddress& a, bool includeCountry, CityComma comma)
{
    const QString street = a.address.trimmed();
    const QString city = a.city.trimmed(), state = a.state.trimmed(), postal = a.postalCode.trimmed();
    QString cityLine;
    if (!city.isEmpty() || !state.isEmpty() || !postal.isEmpty()) {
        const QString afterCity = comma == CityComma::OneBlank ? QStringLiteral(", ") : QStringLiteral(",  ");
        const QString c = city.isEmpty() ? QString() : city + afterCity;
        // The outer trim drops the two blanks when the postal code is missing: "Salem, OR  "
        // becomes "Salem, OR".
        cityLine = (c + state + QStringLiteral("  ") + postal).trimmed();
    }
    const QString country = a.country.trimmed();
    // The country joins cityLine so that it still prints when city, state and postal code are all
    // empty.
    if (includeCountry && !country.isEmpty())
        cityLine = cityLine.isEmpty() ? country : cityLine + kCrLf + country;
    if (street.isEmpty()) return cityLine;
    if (cityLine.isEmpty()) return street;
    return street + kCrLf + cityLine;
}

QString firstNameOf(const NameMember& m, bool formal)
{
    const QString first = m.firstName.trimmed();
    if (formal) return first;
    const QString casual = m.casualName.trimmed();
    return casual.isEmpty() ? first : casual;
}

} // namespace tavrin
