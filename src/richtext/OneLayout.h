#pragma once
#include <QTextCursor>
#include <QTextDocument>

namespace tavrin {

// One edit for many format changes: a paged document is laid out again, whole, after every
// change of a table's or a cell's format; within this it is laid out once, when it ends.
class OneLayout {
public:
    explicit OneLayout(QTextDocument& doc) : edit_(&doc) { edit_.beginEditBlock(); }
    ~OneLayout() { edit_.endEditBlock(); }
    OneLayout(const OneLayout&) = delete;
    OneLayout& operator=(const OneLayout&) = delete;

private:
    QTextCursor edit_;
};

} // namespace tavrin
