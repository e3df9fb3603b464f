#pragma once
#include <QList>
#include <QString>
#include <memory>

namespace tavrin {

class CDBConnection;
class Transaction;

// One opening of a party's meal menu editor: every change runs in one transaction on the
// caller's connection, kept by ok() and undone by cancel() (or by the session going away).
class MenuEditSession {
public:
    struct Item {
        long menuId = 0;
        QString text;
    };

    static QString undecidedText() { return QStringLiteral("Undecided"); }

    MenuEditSession(CDBConnection& cnn, long partyId);
    ~MenuEditSession();

    bool selectionRequired() const { return selectionRequired_; }
    bool isOpen() const { return bool(tx_); }

    // The items the user keeps (not the two default rows), in stored order.
    QList<Item> items();
    long addItem();
    void setItemText(long menuId, const QString& text);
    // How many guests chose the item.
    long guestsChoosing(long menuId);
    void deleteItem(long menuId);

    // Keeps the changes: the default rows follow the setting, guests whose choice is gone get
    // none, and the setting is stored; all in the same transaction.
    void ok(bool selectionRequired);
    void cancel();

private:
    CDBConnection& cnn_;
    long partyId_;
    bool selectionRequired_ = false;
    std::unique_ptr<Transaction> tx_;
};

} // namespace tavrin
