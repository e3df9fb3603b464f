#pragma once
#include <QDate>

namespace tavrin {

class CDBConnection;

// The yearly rows of a birthday (Birthdays) or an anniversary (Anniversaries) that stand
// beside the date column of the person or household, and the rules that date them.
class YearlyOccurrences {
public:
    explicit YearlyOccurrences(CDBConnection& cnn) : cnn_(cnn) {}

    // The next occurrence of a yearly date on or after `today`; 29 February carries into
    // 1 March in a year that has none.
    static QDate nextOccurrence(const QDate& date, const QDate& today);
    // Whole years from `birth` to `today`; -1 when there is no birthday.
    static int ageInYears(const QDate& birth, const QDate& today);

    // Stores the person's birthday (invalid = none) when it differs, as a date, from the
    // stored one, and rewrites the yearly rows from today on, all in one transaction. Rows
    // already past keep what was recorded on them. Answers whether anything changed.
    bool setBirthday(long guestId, const QDate& birthday);
    // The same for a household's anniversary.
    bool setAnniversary(long groupId, const QDate& anniversary);

private:
    struct Tables;
    bool setDate(const Tables& t, long id, const QDate& date);
    CDBConnection& cnn_;
};

} // namespace tavrin
