#pragma once
#include <QMetaType>
#include <QVariant>

namespace tavrin {

// Whether a value holds one of Qt's integer types: a key or an id read from a query, as against
// a text or a real number that happens to look like one.
inline bool holdsWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace tavrin
