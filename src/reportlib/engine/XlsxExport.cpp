#include "ReportExports.h"
#include "PageText.h"

#include <QFile>
#include <map>
#include <set>
#include <xlsxwriter.h>

namespace tavrin::reports {

// One worksheet: a row per line of text, a column per distinct left edge over all pages.
void exportXlsx(const QList<ReportPage>& pages, const QString& fileName)
{
    std::set<int> lefts;
    for (const ReportPage& page : pages)
        for (const auto& row : pageRows(page))
            for (const PageItem* it : row) lefts.insert(it->rect.left());
    std::map<int, lxw_col_t> column;
    for (int left : lefts) column.emplace(left, lxw_col_t(column.size()));

    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* book = workbook_new(path.constData());
    if (!book) throw ReportError(QStringLiteral("Cannot write %1").arg(fileName));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_row_t r = 0;
    for (const ReportPage& page : pages) {
        for (const auto& row : pageRows(page)) {
            for (const PageItem* it : row) {
                const QByteArray text = itemText(*it).toUtf8();
                if (!text.isEmpty()) worksheet_write_string(sheet, r, column[it->rect.left()], text.constData(), nullptr);
            }
            ++r;
        }
    }
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(err))));
}

} // namespace tavrin::reports
