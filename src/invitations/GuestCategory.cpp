/*
 * Turns a choice of households into an SQL condition with its bound value; a placeholder is
 * written only where a value is appended, so both lists stay in step.
 */
#include "GuestCategory.h"

namespace tavrin {

GuestCategory GuestCategory::named(const QString& name)
{
    return name.isEmpty() ? none() : GuestCategory(Kind::Named, name);
}

QString GuestCategory::condition(const QString& column, QVariantList& values) const
{
    switch (kind_) {
    case Kind::All:
        return {};
    case Kind::None:
        return QStringLiteral(" AND (%1 IS NULL OR %1 = '')").arg(column);
    case Kind::Named:
        values.append(name_);
        return QStringLiteral(" AND %1 = ?").arg(column);
    }
    return {};
}

} // namespace tavrin
