/*
 * Builds row sets and bound fields for the engine tests and reads the printed lines and items back
 * from the finished pages.
 */
#pragma once
#include "ActiveReport.h"
#include "PageText.h"

#include <QStringList>

namespace tavrin::reports::test {

// Values belong to the fields by position, so each row follows the order of fields.
inline RowSet rowsOf(const QStringList& fields, const QList<QVariantList>& rows)
{
    RowSet set(fields);
    for (const QVariantList& r : rows) set.append(r);
    return set;
}

// A field bound to a column, placed in a section.
inline Field& boundField(Section& s, const QString& name, const QString& dataField, int left = 0, int top = 0)
{
    Field& f = s.add<Field>(name);
    f.DataField = dataField;
    f.Left = left;
    f.Top = top;
    return f;
}

inline QStringList allLines(const ActiveReport& r, const QString& delimiter = QStringLiteral("|"))
{
    QStringList lines;
    for (const ReportPage& p : r.pages()) lines << pageLines(p, delimiter);
    return lines;
}

// Matches the whole text, case included. The pointers lead into page.items, so the page must
// outlive them unchanged.
inline QList<const PageItem*> textItems(const ReportPage& page, const QString& text)
{
    QList<const PageItem*> found;
    for (const PageItem& it : page.items)
        if (it.text == text) found << &it;
    return found;
}

} // namespace tavrin::reports::test
