#pragma once
#include "DialogNumbers.h"
#include "TableSettings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tavrin {

class PagedView;
class UndoKinds;

// "Table Properties": border width, cell padding and column width of the caret's table.
// Lengths show in the ruler's units, the border in points; an empty column width keeps the
// columns as they are.
class frmTableProperties : public QDialog {
    Q_OBJECT
public:
    frmTableProperties(const TableSettings& settings, int rulerUnits, QWidget* parent = nullptr);

    // Shows the dialog on the caret's table; OK sets it as one formatting step. False
    // outside a table or on Cancel.
    static bool Edit(PagedView* editor, UndoKinds* undoKinds, int rulerUnits);

    // What the boxes hold; nullopt while one holds a value out of range.
    std::optional<TableSettings> settings() const;
    // The message refusing the first box whose text is no length; empty when none.
    QString refusal() const;

private:
    QLineEdit* box(const char* name, const QString& text);
    void validate();
    void confirm();

    DialogLengths lengths_;
    QLineEdit* border_;
    QLineEdit* padding_;
    QLineEdit* columnWidth_;
    QPushButton* okButton_;
};

} // namespace tavrin
