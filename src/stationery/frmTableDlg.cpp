/*
 * Asks for a number of rows and columns in a modal dialog and inserts a table of that size at the
 * editor's caret. Edit runs the dialog and hands the counts to insertTable once it is accepted.
 * Meanwhile each change in either box runs validate, which enables or disables OK, and a click on
 * OK passes through confirm, which accepts or explains the refusal. The counts are not stored:
 * they are parsed from the boxes' text whenever they are needed.
 */
#include "frmTableDlg.h"
#include "DialogNumbers.h"
#include "PagedView.h"
#include "Prompt.h"
#include "RichDocument.h"
#include "WholeTitle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextTable>
#include <cmath>

namespace tavrin {

namespace {

// These limits set the length of the lists, the range validate accepts and the limit passed to the
// refusal text. insertTable does not check them.
constexpr int kMaxRows = 100;
constexpr int kMaxColumns = 12;

QComboBox* numberBox(int count, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= count; ++i)
        box->addItem(QString::number(i));
    // Index 1 is the entry "2", as the list starts at 1, so the dialog opens on a table of 2 by 2.
    box->setCurrentIndex(1);
    return box;
}

} // namespace

frmTableDlg::frmTableDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Table Attributes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* layout = new QGridLayout(this);
    rowsBox_ = numberBox(kMaxRows, this);
    rowsBox_->setObjectName(QStringLiteral("cboRows"));
    columnsBox_ = numberBox(kMaxColumns, this);
    columnsBox_->setObjectName(QStringLiteral("cboColumns"));
    auto* rowsLabel = new QLabel(QStringLiteral("&Rows:"), this);
    rowsLabel->setBuddy(rowsBox_);
    auto* columnsLabel = new QLabel(QStringLiteral("&Columns:"), this);
    columnsLabel->setBuddy(columnsBox_);
    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("btnOK"));
    okButton_->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(rowsLabel, 0, 0);
    layout->addWidget(rowsBox_, 0, 1);
    layout->addWidget(okButton_, 0, 2);
    layout->addWidget(columnsLabel, 1, 0);
    layout->addWidget(columnsBox_, 1, 1);
    layout->addWidget(cancelButton, 1, 2);
    keepTitleWhole(this);
    // The size is fixed from the minimum in force at this moment, so anything that raises the
    // minimum must run before it.
    setFixedSize(sizeHint().expandedTo(minimumSize()));

    connect(rowsBox_, &QComboBox::currentTextChanged, this, &frmTableDlg::validate);
    connect(columnsBox_, &QComboBox::currentTextChanged, this, &frmTableDlg::validate);
    connect(okButton_, &QPushButton::clicked, this, &frmTableDlg::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTableDlg::Edit(PagedView* txText)
{
    frmTableDlg dialog(txText ? txText->window() : nullptr);
    if (dialog.exec() == QDialog::Accepted)
        insertTable(txText, dialog.rows(), dialog.columns());
}

// Gives 0 for text that is no number, has a fraction or exceeds a million, so 2.5 and 2000000 both
// become 0. The size test precedes the cast, since converting a double too large for int is
// undefined.
int frmTableDlg::typedCount(const QString& text)
{
    const std::optional<double> count = DialogLengths::number(text);
    return count && *count == std::floor(*count) && std::fabs(*count) <= 1e6 ? int(*count) : 0;
}

int frmTableDlg::rows() const
{
    return typedCount(rowsBox_->currentText());
}

int frmTableDlg::columns() const
{
    return typedCount(columnsBox_->currentText());
}

// A count outside the lists keeps OK disabled; text that is no whole number leaves OK to say why.
void frmTableDlg::validate()
{
    // For 150 rows and 2 columns OK is disabled; for 2.5 rows it stays enabled and the click shows
    // the message.
    okButton_->setEnabled((rows() >= 1 && rows() <= kMaxRows && columns() >= 1 && columns() <= kMaxColumns) ||
                          !refusal().isEmpty());
}

// Tests the parsed number rather than typedCount, whose 0 would not tell bad text from a typed 0.
// Rows are tested first, so one message appears at a time. An empty result does not mean the count
// is in range.
QString frmTableDlg::refusal() const
{
    const auto refused = [](const QComboBox* box) {
        const std::optional<double> count = DialogLengths::number(box->currentText());
        return !count || *count != std::floor(*count);
    };
    if (refused(rowsBox_))
        return DialogLengths::countRefusal(QStringLiteral("Rows"), kMaxRows);
    if (refused(columnsBox_))
        return DialogLengths::countRefusal(QStringLiteral("Columns"), kMaxColumns);
    return {};
}

// Checks no range itself; it relies on validate having disabled OK for whole numbers outside the
// lists.
void frmTableDlg::confirm()
{
    const QString refused = refusal();
    if (refused.isEmpty())
        return accept();
    prompt().message(refused, MsgIcon::Warning);
}

// Returns false and inserts nothing if the caret is already in a table or a count is below 1.
bool frmTableDlg::insertTable(PagedView* txText, int rows, int columns)
{
    QTextCursor cursor = txText->textCursor();
    if (!txText->document() || cursor.currentTable() || rows < 1 || columns < 1)
        return false;
    QTextTableFormat format;
    RichDocument::setTableBorder(format, 0);
    format.setCellPadding(4);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertTable(rows, columns, format);
    // Qt leaves the cursor in the first cell of the new table, and this moves the editor's caret
    // there.
    txText->setTextCursor(cursor);
    return true;
}

} // namespace tavrin
