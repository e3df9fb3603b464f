#include "FieldWidth.h"
#include "Currency.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <cmath>

namespace tavrin {

int fieldWidthFor(const QLineEdit& field, const QString& sample)
{
    // The least width less its one character, plus the text's 2 px margin a side and the cursor.
    const QFontMetrics metrics = field.fontMetrics();
    return field.QLineEdit::minimumSizeHint().width() - metrics.maxWidth() + metrics.horizontalAdvance(sample) + 5;
}

QString widestAmountText(const QFontMetrics& metrics)
{
    const Currency largest = Currency::fromUnits(99'999'999'900);
    const QString positive = largest.toString(QLocale());
    const QString negative = (-largest).toString(QLocale());
    return metrics.horizontalAdvance(negative) > metrics.horizontalAdvance(positive) ? negative : positive;
}

namespace {
// An amount written exactly as the locale shows money: "1,250.00 kr", not a count "3" or a rate.
bool showsAmount(const QString& text)
{
    const QLocale locale;
    bool ok = false;
    const Currency amount = Currency::parse(text, locale, &ok);
    return ok && amount.toString(locale) == text;
}
} // namespace

int widestAmountCellWidth(const QTableView& view, int column, const QStringList& texts)
{
    // Told by its first texts, as a column of figures is.
    for (int row = 0, seen = 0; row < texts.size() && seen < 3; ++row) {
        const QString& text = texts.at(row);
        if (view.verticalHeader()->isSectionHidden(row) || text.trimmed().isEmpty()) continue;
        ++seen;
        if (!showsAmount(text)) continue;
        const QModelIndex index = view.model()->index(row, column);
        // Texts are laid out in fractions of a pixel and their cells rounded up.
        const QFontMetricsF metrics(view.font());
        const auto advance = [&](const QString& t) { return int(std::ceil(metrics.horizontalAdvance(t))); };
        const int padding = view.sizeHintForIndex(index).width() - advance(text);
        return advance(widestAmountText(QFontMetrics(view.font()))) + padding + (view.showGrid() ? 1 : 0);
    }
    return 0;
}

int widestAmountCellWidth(const QTableView& view, int column)
{
    const QAbstractItemModel* model = view.model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, column).data().toString();
    return widestAmountCellWidth(view, column, texts);
}

} // namespace tavrin
