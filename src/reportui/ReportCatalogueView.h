#pragma once
#include <QTableWidget>

namespace tavrin {

// The report list: category rows (row data 0) and report rows (row data FormID) in one column.
// A category row never becomes current: moving up onto one goes to the row above it (onto row
// 0 stays put), moving down onto one goes to the row below; a click acts like the arrow.
class ReportCatalogueView : public QTableWidget {
    Q_OBJECT
public:
    explicit ReportCatalogueView(QWidget* parent = nullptr);

    void addCategoryRow(const QString& category);
    void addReportRow(const QString& formName, long formId);
    long rowData(int row) const;

    // The row a move from `fromRow` towards `toRow` ends on.
    int reportRowFor(int toRow, int fromRow) const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int appendRow(const QString& text, long data);
};

} // namespace tavrin
