#pragma once
#include "DisplayFormats.h"

#include <QLocale>
#include <QString>
#include <ostream>

namespace tavrin::test {

// A locale's date in its short form (as the program widens it: dd, MM, yyyy) or a medium one
// with the month's short name ("29 Sept. 2027"): the forms a date must show whole in.
struct DateForm {
    const char* name;
    const char* locale;
    bool medium;

    // The form's pattern in the locale Qt has as its default.
    QString pattern() const
    {
        return medium ? QStringLiteral("dd MMM yyyy") : deriveDisplayFormats(QLocale().dateFormat(QLocale::ShortFormat), QString()).date;
    }
};

inline void PrintTo(const DateForm& form, std::ostream* os) { *os << form.name; }

// Sweden (ISO), Germany, the United States and Japan, each short and medium.
inline constexpr DateForm kDateForms[] = {
    {"SwedishShort", "sv_SE", false}, {"SwedishMedium", "sv_SE", true},   {"GermanShort", "de_DE", false},
    {"GermanMedium", "de_DE", true},  {"AmericanShort", "en_US", false}, {"AmericanMedium", "en_US", true},
    {"JapaneseShort", "ja_JP", false}, {"JapaneseMedium", "ja_JP", true},
};

} // namespace tavrin::test
