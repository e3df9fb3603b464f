#pragma once
#include <QList>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>

namespace tavrin {

class CDBConnection;
class Transaction;

// One opening of a party's time line editor (table Music): every change runs in one
// transaction on the caller's connection, kept by commit() and undone by rollback() (or by
// the session going away).
class TimeLineSession {
public:
    enum class Text { Event, Song, SungBy };

    struct Entry {
        long musicId = 0;
        std::optional<long> eventOrder;
        std::optional<QTime> eventTime;
        QString event, song, sungBy;
    };

    TimeLineSession(CDBConnection& cnn, long partyId);
    ~TimeLineSession();

    bool isOpen() const { return bool(tx_); }

    // The party's entries by their order numbers.
    QList<Entry> entries();
    // A new empty entry after the highest order number.
    Entry addEntry();
    void setOrder(long musicId, const std::optional<long>& order);
    // Empty = no time (midnight is a time like any other).
    void setTime(long musicId, const std::optional<QTime>& time);
    void setText(long musicId, Text column, const QString& text);
    void deleteEntry(long musicId);

    void commit();
    void rollback();

private:
    void setColumn(long musicId, const QString& column, const QVariant& value);

    CDBConnection& cnn_;
    long partyId_;
    std::unique_ptr<Transaction> tx_;
};

} // namespace tavrin
