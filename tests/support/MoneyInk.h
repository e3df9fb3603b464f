#pragma once
#include "CellButtonDelegate.h"
#include "Currency.h"
#include "InkedText.h"
#include "RecordGridModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QHash>
#include <QLocale>
#include <QTableView>
#include <algorithm>
#include <cstdlib>

namespace tavrin::test {

// The amounts every money field and column is made to show whole: the largest and its negative.
inline constexpr double kLargestAmounts[] = {9999999.99, -9999999.99};

// An amount as a person types it in the locale in force: its digits and signs, no grouping.
inline QString typedAmount(double amount)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', 2);
}

// An amount written exactly as the locale in force shows money: "1 250,00 kr", not a count or a rate.
inline bool readsAsMoney(const QString& text, Currency* amount = nullptr)
{
    const QLocale locale;
    bool ok = false;
    const Currency read = Currency::parse(text, locale, &ok);
    if (amount) *amount = read;
    return ok && !text.trimmed().isEmpty() && read.toString(locale) == text;
}

// The columns of `view` that show money: a record grid's money columns, another grid's columns
// whose first filled cells read as amounts.
inline QList<int> moneyColumns(const QTableView* view)
{
    QList<int> columns;
    const QAbstractItemModel* model = view->model();
    const auto* records = qobject_cast<const RecordGridModel*>(model);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        if (records) {
            if (records->columnAt(c).kind == ValueKind::Money || records->columnAt(c).kind == ValueKind::Price) columns << c;
            continue;
        }
        int filled = 0, amounts = 0;
        for (int row = 0; row < model->rowCount() && filled < 3; ++row) {
            const QString text = model->index(row, c).data().toString();
            if (text.trimmed().isEmpty()) continue;
            ++filled;
            if (readsAsMoney(text)) ++amounts;
        }
        if (filled > 0 && amounts == filled) columns << c;
    }
    return columns;
}

// How wide `cell`'s text is inked on the grid as painted, within the part of the cell in sight
// (a cell's button left out), and how wide its whole text would be.
inline InkedWidth inkedCellWidth(QTableView* view, const QModelIndex& cell)
{
    const QImage shot = view->viewport()->grab().toImage();
    const QRect place = view->visualRect(cell);
    // Inside the grid lines.
    QRect area = place.adjusted(1, 1, -2, -2).intersected(shot.rect());
    if (const auto* buttons = qobject_cast<const CellButtonDelegate*>(view->itemDelegateForIndex(cell));
        buttons && buttons->hasButton(cell)) {
        const QRect button = CellButtonDelegate::buttonRect(place);
        if (button.center().x() > place.center().x()) area.setRight(button.left() - 2);
        else area.setLeft(button.right() + 2);
    }
    // The cell's paper is its commonest colour.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb paper = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(paper)) paper = it.key();
    // Ink is what stands out from the paper by half as much as the text's own colour does, so a
    // selected cell's light text and thin strokes count as well as dark text on white.
    const int paperLightness = QColor(paper).lightness();
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, std::abs(QColor(shot.pixel(x, y)).lightness() - paperLightness));
    const QRect ink = inkBox(shot, area, [&](const QColor& c) {
        return 2 * std::abs(c.lightness() - paperLightness) > strongest && strongest > 64;
    });
    const QVariant font = cell.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
    return {ink.width(), metrics.boundingRect(cell.data().toString()).width()};
}

} // namespace tavrin::test
