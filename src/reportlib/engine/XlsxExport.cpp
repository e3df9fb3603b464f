#include "ReportExports.h"
#include "PageText.h"
#include "PlainNumbers.h"
#include "SheetCell.h"
#include "TextFile.h"

#include <QDateTime>
#include <QFile>
#include <map>
#include <utility>
#include <xlsxwriter.h>

namespace tavrin::reports {

namespace {
// A column is a left edge; a check box's caption gets the column just after its box's.
using ColumnKey = std::pair<int, int>;

double serialOf(const QDateTime& dt)
{
    return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

bool turned(const PageItem& it)
{
    const int turn = ((it.angle % 3600) + 3600) % 3600;
    return turn == 900 || turn == 2700;
}

// The middle of what an item shows across the page: a check box's box, else its box.
int middleOf(const PageItem& it)
{
    if (it.kind == PageItem::Kind::CheckBox) return it.rect.left() + qMin(it.rect.height(), 200) / 2;
    return it.rect.center().x();
}

// Each item's column. A turned caption is one line wide and heads what stands under it: a
// value or check box whose middle lies within the caption's box shares its column, wherever
// its own left edge is. Anything else has the column of its left edge.
class SheetColumns {
public:
    explicit SheetColumns(const QList<ReportPage>& pages)
    {
        for (const ReportPage& page : pages)
            for (const PageItem& it : page.items)
                if (it.kind == PageItem::Kind::Text && turned(it)) headings_.emplace_back(it.rect.left(), it.rect.right());
        for (const ReportPage& page : pages)
            for (const auto& row : pageRows(page))
                for (const PageItem* it : row) {
                    index_.emplace(key(*it, 0), 0);
                    if (it->kind == PageItem::Kind::CheckBox && !it->text.isEmpty()) index_.emplace(key(*it, 1), 0);
                }
        lxw_col_t next = 0;
        for (auto& [k, index] : index_) index = next++;
    }
    // The column of an item, or of a check box's caption (part 1).
    lxw_col_t of(const PageItem& it, int part = 0) const { return index_.at(key(it, part)); }
    lxw_col_t count() const { return lxw_col_t(index_.size()); }

private:
    ColumnKey key(const PageItem& it, int part) const
    {
        if (turned(it) || part != 0) return ColumnKey(it.rect.left(), part);
        const int middle = middleOf(it);
        const std::pair<int, int>* under = nullptr;
        for (const auto& span : headings_)
            if (middle >= span.first && middle <= span.second && (!under || span.second - span.first < under->second - under->first))
                under = &span;
        return ColumnKey(under ? under->first : it.rect.left(), 0);
    }

    std::vector<std::pair<int, int>> headings_;   // left and right edges of turned captions
    std::map<ColumnKey, lxw_col_t> index_;
};

// How many characters wide a cell's shown text is: its longest line. A check box shows TRUE
// or FALSE.
int shownCharacters(const PageItem& it, int part)
{
    if (it.kind == PageItem::Kind::CheckBox && part == 0) return 5;
    int widest = 0;
    for (const QString& line : textLines(withoutEndingBreaks(itemText(it)))) widest = qMax(widest, int(line.trimmed().size()));
    return widest;
}

// Column widths in the sheet's character units. A number or date does not spill into the next
// cell as a text does (it shows "###" when cut), so every column takes its widest shown text;
// long texts stop at a readable width and spill or wrap past it.
constexpr double kWidestText = 60;
constexpr double kLinePoints = 15;   // the default row's height, one line of the default font
double columnWidth(int characters, bool number)
{
    const double width = characters * 1.15 + 2;
    return number ? qMin(width, 255.0) : qMin(width, kWidestText);
}
} // namespace

// One worksheet: a row per line of text, a column per distinct left edge over all pages. A check
// box is a boolean cell; a field showing a number or a date is a number cell formatted as shown.
// Every column is as wide as its widest shown cell. The writer prints numbers, dates and widths
// with the C library, which follows the locale of whoever calls the library: the file wants a
// point.
void exportXlsx(const QList<ReportPage>& pages, const QString& fileName)
{
    const PlainNumbers plain;
    const SheetColumns column(pages);
    std::vector<double> widths(column.count(), 0);
    auto widen = [&](lxw_col_t c, const PageItem& it, int part) {
        const bool number = it.cellValue.isValid() || (it.kind == PageItem::Kind::CheckBox && part == 0);
        widths[c] = qMax(widths[c], columnWidth(shownCharacters(it, part), number));
    };

    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* book = workbook_new(path.constData());
    if (!book) throw ReportError(QStringLiteral("Cannot write %1").arg(fileName));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::map<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& code) {
        lxw_format*& f = formats[code];
        if (!f) {
            f = workbook_add_format(book);
            format_set_num_format(f, code.toUtf8().constData());
        }
        return f;
    };
    // A text of several lines wraps at its breaks, and its row is as tall as its lines.
    lxw_format* wrapped = workbook_add_format(book);
    format_set_text_wrap(wrapped);
    format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
    lxw_row_t r = 0;
    for (const ReportPage& page : pages) {
        for (const auto& row : pageRows(page)) {
            qsizetype rowLines = 1;
            for (const PageItem* it : row) {
                const lxw_col_t c = column.of(*it);
                widen(c, *it, 0);
                if (it->kind == PageItem::Kind::CheckBox) {
                    worksheet_write_boolean(sheet, r, c, it->checked, nullptr);
                    QDateTime date;
                    QString dateFormat;
                    if (sheetDateOfText(it->text, &date, &dateFormat)) {
                        widen(column.of(*it, 1), *it, 1);
                        worksheet_write_number(sheet, r, column.of(*it, 1), serialOf(date), formatFor(dateFormat));
                    } else if (!it->text.isEmpty()) {
                        widen(column.of(*it, 1), *it, 1);
                        worksheet_write_string(sheet, r, column.of(*it, 1), it->text.toUtf8().constData(), nullptr);
                    }
                } else if (it->cellValue.typeId() == QMetaType::QDateTime) {
                    worksheet_write_number(sheet, r, c, serialOf(it->cellValue.toDateTime()), formatFor(it->cellFormat));
                } else if (it->cellValue.isValid()) {
                    worksheet_write_number(sheet, r, c, it->cellValue.toDouble(), formatFor(it->cellFormat));
                } else {
                    const QStringList lines = textLines(withoutEndingBreaks(itemText(*it)));
                    const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8();
                    rowLines = qMax(rowLines, lines.size());
                    if (!text.isEmpty()) worksheet_write_string(sheet, r, c, text.constData(), lines.size() > 1 ? wrapped : nullptr);
                }
            }
            if (rowLines > 1) worksheet_set_row(sheet, r, kLinePoints * double(rowLines), nullptr);
            ++r;
        }
    }
    for (lxw_col_t c = 0; c < column.count(); ++c)
        if (widths[c] > 0) worksheet_set_column(sheet, c, c, widths[c], nullptr);
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(err))));
}

} // namespace tavrin::reports
