#include "ReportExports.h"
#include "PageText.h"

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
} // namespace

// One worksheet: a row per line of text, a column per distinct left edge over all pages. A check
// box is a boolean cell; a field showing a number or a date is a number cell formatted as shown.
void exportXlsx(const QList<ReportPage>& pages, const QString& fileName)
{
    std::map<ColumnKey, lxw_col_t> column;
    for (const ReportPage& page : pages)
        for (const auto& row : pageRows(page))
            for (const PageItem* it : row) {
                column.emplace(ColumnKey(it->rect.left(), 0), 0);
                if (it->kind == PageItem::Kind::CheckBox && !it->text.isEmpty()) column.emplace(ColumnKey(it->rect.left(), 1), 0);
            }
    lxw_col_t next = 0;
    for (auto& [key, index] : column) index = next++;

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
    lxw_row_t r = 0;
    for (const ReportPage& page : pages) {
        for (const auto& row : pageRows(page)) {
            for (const PageItem* it : row) {
                const lxw_col_t c = column[ColumnKey(it->rect.left(), 0)];
                if (it->kind == PageItem::Kind::CheckBox) {
                    worksheet_write_boolean(sheet, r, c, it->checked, nullptr);
                    if (!it->text.isEmpty())
                        worksheet_write_string(sheet, r, column[ColumnKey(it->rect.left(), 1)], it->text.toUtf8().constData(), nullptr);
                } else if (it->cellValue.typeId() == QMetaType::QDateTime) {
                    worksheet_write_number(sheet, r, c, serialOf(it->cellValue.toDateTime()), formatFor(it->cellFormat));
                } else if (it->cellValue.isValid()) {
                    worksheet_write_number(sheet, r, c, it->cellValue.toDouble(), formatFor(it->cellFormat));
                } else {
                    const QByteArray text = itemText(*it).toUtf8();
                    if (!text.isEmpty()) worksheet_write_string(sheet, r, c, text.constData(), nullptr);
                }
            }
            ++r;
        }
    }
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(err))));
}

} // namespace tavrin::reports
