/*
 * Reads the text out of page items and sets it in rows. pageRows sorts the text-bearing items by
 * top and then left and starts a row at each new top, and pageLines joins each row with the
 * delimiter. Rows hold pointers into page.items, so the page must outlive them.
 */
#include "PageText.h"
#include "RichTextHook.h"

#include <algorithm>

namespace tavrin::reports {

QString itemText(const PageItem& item)
{
    switch (item.kind) {
    case PageItem::Kind::Text:
    case PageItem::Kind::CheckBox: return item.text;
    // With no hook installed, rich text counts as empty.
    case PageItem::Kind::RichText: return richTextHook() ? richTextHook()->plainText(item.text) : QString();
    default: return QString();
    }
}

QString withoutEndingBreaks(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

QString exportedText(const PageItem& item)
{
    if (item.kind != PageItem::Kind::CheckBox) return withoutEndingBreaks(itemText(item));
    const QString mark = item.checked ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
    return item.text.isEmpty() ? mark : mark + QLatin1Char(' ') + item.text;
}

QList<QList<const PageItem*>> pageRows(const ReportPage& page)
{
    QList<const PageItem*> texts;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Kind::Text || it.kind == PageItem::Kind::CheckBox || it.kind == PageItem::Kind::RichText)
            texts << &it;
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QList<QList<const PageItem*>> rows;
    for (const PageItem* it : texts) {
        // Tops must match exactly: items at 100 and 101 make two rows.
        if (rows.isEmpty() || rows.last().first()->rect.top() != it->rect.top()) rows.append(QList<const PageItem*>());
        rows.last() << it;
    }
    return rows;
}

QStringList pageLines(const ReportPage& page, const QString& fieldDelimiter)
{
    QStringList lines;
    for (const auto& row : pageRows(page)) {
        QStringList parts;
        // Unlike exportedText, itemText gives a check box's caption without its mark and leaves
        // ending line breaks in place.
        for (const PageItem* it : row) parts << itemText(*it);
        lines << parts.join(fieldDelimiter);
    }
    return lines;
}

} // namespace tavrin::reports
