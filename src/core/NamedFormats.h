#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace tavrin {

// The named display formats of reports and grids ("Currency", "Percent" (two decimals, or the
// rate's own where it has more), "General Date", "Medium Time", "Yes/No", "#,##0", "00"), in the
// user's locale. Other names are treated as Qt date/number patterns where they fit, else the
// value's plain text.
QString formatNamed(const QVariant& value, const QString& formatName, const QLocale& locale = QLocale());

// The date and time a value stands for as the date formats read it (a time alone falls on
// 1899-12-30); invalid when it is none.
QDateTime namedDateTime(const QVariant& value);

} // namespace tavrin
