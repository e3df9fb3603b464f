#pragma once
#include <QString>

namespace tavrin {

// GuestType codes of GuestNames.Type.
enum GuestType : int { gtPrimary = 0, gtSignificantOther = 1, gtChild = 2 };

// One member row as the name builders read it; Null columns arrive as empty texts.
struct NameMember {
    long guestId = 0;
    int type = gtPrimary;   // a Null type reads as the primary person, the column's default
    bool guestOf = false;   // the Guest Of placeholder
    QString title, firstName, casualName, lastName, suffix;
};

// A household's address columns; Null arrives as empty.
struct PostalAddress {
    QString address, city, state, postalCode, country;
};

inline const QString kCrLf = QStringLiteral("\r\n");

// What follows the city's comma: one blank in a household's stored label, two in the merge
// texts of envelopes, labels, stationery and a party's guest names.
enum class CityComma { OneBlank, TwoBlanks };

// The street line, then the city line ("City, ST  12345" with the empty pieces left out),
// then the country when asked for and not blank. Empty when nothing is known.
QString addressBlock(const PostalAddress& a, bool includeCountry, CityComma comma);

// Formal first name, or the casual name falling back to the first name when it is blank.
QString firstNameOf(const NameMember& m, bool formal);

} // namespace tavrin
