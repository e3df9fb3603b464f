/*
 * Keeps items in a vector for their order and in a hash for look-up by key, both holding shared
 * pointers to the same objects. Callers can read, iterate and remove, while adding is left to
 * derived classes through append(). Removal by key ends in removal by position, which updates both
 * containers. Failed look-ups throw CollectionError instead of returning null.
 */
#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavrin {

// A failed look-up, add or removal in a plan collection, with the number callers report.
struct CollectionError : std::runtime_error {
    enum Number { KeyNotFound = 5, OutOfRange = 9, DuplicateKey = 457 };
    int number;
    CollectionError(int n, const char* description) : std::runtime_error(description), number(n) {}
};

// An ordered list of shared items, each at a 1-based position and optionally under a unique
// key. Items handed out stay valid after they leave the collection.
template <typename T> class KeyedCollection {
    // An empty key means the item has none and is reached by position only.
    struct Entry {
        std::shared_ptr<T> item;
        QString key;
    };

public:
    using Ptr = std::shared_ptr<T>;

    long Count() const { return long(items_.size()); }

    Ptr Item(long position) const { return items_[index(position)].item; }
    Ptr Item(const QString& key) const
    {
        const auto found = byKey_.constFind(key);
        if (found == byKey_.constEnd()) throw keyNotFound();
        return *found;
    }
    bool Contains(const QString& key) const { return byKey_.contains(key); }

    void Remove(long position)
    {
        const size_t i = index(position);
        if (!items_[i].key.isEmpty()) byKey_.remove(items_[i].key);
        // Later items move up: once position 2 is removed, the old 3 is the new 2, so a loop
        // removing by position must allow for it.
        items_.erase(items_.begin() + long(i));
    }
    void Remove(const QString& key)
    {
        const Ptr item = Item(key);
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].item == item) {
                Remove(long(i) + 1);
                return;
            }
    }
    void clear()
    {
        items_.clear();
        byKey_.clear();
    }

    // Iteration in position order.
    struct const_iterator {
        // Wraps the vector's iterator, so adding or removing items during a loop invalidates it.
        typename std::vector<Entry>::const_iterator it;
        const Ptr& operator*() const { return it->item; }
        const_iterator& operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return it != o.it; }
    };
    const_iterator begin() const { return {items_.begin()}; }
    const_iterator end() const { return {items_.end()}; }

protected:
    Ptr append(Ptr item, const QString& key)
    {
        if (!key.isEmpty()) {
            // Tested before either container changes, so a duplicate key leaves the collection as
            // it was.
            if (byKey_.contains(key))
                throw CollectionError(CollectionError::DuplicateKey, "This key is already associated with an element of this collection");
            byKey_.insert(key, item);
        }
        items_.push_back({item, key});
        return item;
    }

private:
    static CollectionError keyNotFound() { return CollectionError(CollectionError::KeyNotFound, "Invalid procedure call or argument"); }
    // With three items, positions 1 to 3 give 0 to 2, while 0 and 4 throw.
    size_t index(long position) const
    {
        if (position < 1 || position > Count()) throw CollectionError(CollectionError::OutOfRange, "Subscript out of range");
        return size_t(position - 1);
    }

    std::vector<Entry> items_;
    QHash<QString, Ptr> byKey_;
};

} // namespace tavrin
