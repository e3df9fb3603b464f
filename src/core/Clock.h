#pragma once
#include <QDate>
#include <QDateTime>

namespace tavrin {

// "Now" and "today" for every rule that depends on them; tests fix the time.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static void setFixed(const QDateTime& at);   // invalid = the system clock
};

} // namespace tavrin
