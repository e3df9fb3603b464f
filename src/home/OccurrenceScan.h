#pragma once
#include <QDate>

namespace tavrin {

class CDBConnection;

// Offers every person's next birthday and every household's next anniversary as a yearly
// row when the home screen opens; rows already stored are kept as they are.
class OccurrenceScan {
public:
    explicit OccurrenceScan(CDBConnection& cnn) : cnn_(cnn) {}

    // The next occurrence on or after `today`; 29 February falls on 28 February in a year
    // that has none.
    static QDate occurrenceOn(const QDate& date, const QDate& today);

    // Each returns how many rows it added; all or nothing, in one transaction.
    int addBirthdayOccurrences(const QDate& today);
    int addAnniversaryOccurrences(const QDate& today);

private:
    struct Tables;
    int addOccurrences(const Tables& t, const QDate& today);
    CDBConnection& cnn_;
};

} // namespace tavrin
