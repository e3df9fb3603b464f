#pragma once
#include <QString>
#include <QVariantList>

namespace tavrin {

// Which households a list or a count takes: all of them, those without a category (Null or
// empty), or those of one category. The category is always bound, never spliced into SQL.
class GuestCategory {
public:
    static GuestCategory all() { return GuestCategory(Kind::All, QString()); }
    static GuestCategory none() { return GuestCategory(Kind::None, QString()); }
    // An empty name means no category.
    static GuestCategory named(const QString& name);

    bool isAll() const { return kind_ == Kind::All; }
    // " AND ..." restricting `column` (e.g. "GroupIDs.Category"), empty for all; its values
    // are appended to `values`.
    QString condition(const QString& column, QVariantList& values) const;

    bool operator==(const GuestCategory&) const = default;

private:
    enum class Kind { All, None, Named };
    GuestCategory(Kind kind, QString name) : kind_(kind), name_(std::move(name)) {}

    Kind kind_;
    QString name_;
};

} // namespace tavrin
