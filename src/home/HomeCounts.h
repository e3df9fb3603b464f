#pragma once
#include <QDate>
#include <QString>

namespace tavrin {

class CDBConnection;

// The four count captions under the home screen's links, two lines each.
struct HomeCounts {
    QString contacts;
    QString parties;
    QString tasks;
    QString holidayCards;

    struct EventTypeIds {
        long holidayCard = 0;
        long familyAndFriends = 0;
        long greetingCard = 0;
    };

    // A party or task dated today counts as upcoming.
    static HomeCounts compute(CDBConnection& cnn, const QDate& today, const EventTypeIds& ids);
};

} // namespace tavrin
