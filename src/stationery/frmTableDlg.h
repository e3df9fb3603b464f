#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

namespace tavrin {

class PagedView;

// "Table Attributes": the rows and columns of a new table, inserted at the editor's caret.
class frmTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmTableDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; on OK inserts the table into `txText`'s document at its caret.
    static void Edit(PagedView* txText);

    // The number a text begins with, rounded half to even; 0 when it begins with none.
    // A count typed by the rule of every dialog ("3,0" is 3); 0 for text that is no whole number.
    static int typedCount(const QString& text);
    // The message refusing a box whose text is no whole number; empty when none.
    QString refusal() const;
    int rows() const;
    int columns() const;
    // Inserts an empty table of rows x columns at the caret; refused inside a table.
    static bool insertTable(PagedView* txText, int rows, int columns);

private:
    void validate();
    void confirm();

    QComboBox* rowsBox_;
    QComboBox* columnsBox_;
    QPushButton* okButton_;
};

} // namespace tavrin
