/*
 * Runs the modal dialog that changes the border width, cell padding and column width of the table
 * at the caret. Edit() reads the table's settings into the boxes, runs the dialog and applies what
 * settings() gives back. Each change of a box's text runs validate(), which decides whether OK is
 * enabled; a click on OK then goes to confirm(), which accepts or shows the refusal. The boxes
 * hold text, while the settings and their limits are in twips.
 */
#include "frmTableProperties.h"
#include "DialogButtons.h"
#include "PagedView.h"
#include "Prompt.h"
#include "RichDocument.h"
#include "UndoKinds.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextTable>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kThickestBorder = 240;        // 12 pt
constexpr int kWidestPadding = 1440;        // an inch
constexpr int kNarrowestColumn = 144;       // as the file writer keeps them

} // namespace

frmTableProperties::frmTableProperties(const TableSettings& s, int rulerUnits, QWidget* parent)
    : QDialog(parent), lengths_(rulerUnits)
{
    setWindowTitle(QStringLiteral("Table Properties"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    const QString unit = lengths_.unitName();
    border_ = box("txtBorderWidth", DialogLengths::pointText(s.borderWidth));
    padding_ = box("txtCellPadding", lengths_.text(s.cellPadding));
    columnWidth_ = box("txtColumnWidth", s.columnWidth ? lengths_.text(*s.columnWidth) : QString());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Border width (pt):"), border_);
    form->addRow(QStringLiteral("Cell &padding (%1):").arg(unit), padding_);
    form->addRow(QStringLiteral("&Column width (%1):").arg(unit), columnWidth_);

    const OkCancelButtons buttons =
        addOkCancelButtons(this, QStringLiteral("btnOK"), QStringLiteral("btnCancel"), true, QStringLiteral("OK"), QStringLiteral("Cancel"));
    okButton_ = buttons.ok;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    connect(okButton_, &QPushButton::clicked, this, &frmTableProperties::confirm);
}

QLineEdit* frmTableProperties::box(const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QString::fromLatin1(name));
    // The text went in through the constructor, before this connection, so validate() does not run
    // while okButton_ and the later boxes are still unset.
    connect(edit, &QLineEdit::textChanged, this, &frmTableProperties::validate);
    return edit;
}

// OK stays open to a box holding text that is no length, so that it can say why.
void frmTableProperties::validate()
{
    // A readable number out of range gives neither settings nor a refusal, so it disables OK: a
    // padding of 1441 twips does, 1440 does not.
    okButton_->setEnabled(settings().has_value() || !refusal().isEmpty());
}

void frmTableProperties::confirm()
{
    const QString refused = refusal();
    // Only unreadable text is caught here; a value out of range has already disabled OK in
    // validate().
    if (refused.isEmpty())
        return accept();
    prompt().message(refused, MsgIcon::Warning);
}

QString frmTableProperties::refusal() const
{
    if (!DialogLengths::readable(border_->text()))
        return DialogLengths::pointsRefusal(QStringLiteral("Border width"));
    if (!DialogLengths::readable(padding_->text()))
        return lengths_.refusal(QStringLiteral("Cell padding"));
    if (!DialogLengths::readable(columnWidth_->text()))
        return lengths_.refusal(QStringLiteral("Column width"));
    return {};
}

std::optional<TableSettings> frmTableProperties::settings() const
{
    if (!refusal().isEmpty())
        return std::nullopt;
    const auto border = DialogLengths::twipsOfPoints(border_->text());
    const auto padding = lengths_.twips(padding_->text());
    TableSettings s;
    // Readable text that yields no number counts as 0 for the border and the padding, while the
    // column width below stays unset.
    s.borderWidth = border.value_or(0);
    s.cellPadding = padding.value_or(0);
    s.columnWidth = lengths_.twips(columnWidth_->text());
    if (s.borderWidth < 0 || s.borderWidth > kThickestBorder || s.cellPadding < 0 || s.cellPadding > kWidestPadding)
        return std::nullopt;
    // The range applies only to a width that was given; both ends are allowed, so 144 twips pass
    // and 143 do not.
    if (s.columnWidth && (*s.columnWidth < kNarrowestColumn || *s.columnWidth > RichDocument::kMaxLength))
        return std::nullopt;
    return s;
}

bool frmTableProperties::Edit(PagedView* editor, UndoKinds* undoKinds, int rulerUnits)
{
    QTextCursor cursor = editor->textCursor();
    QTextTable* table = cursor.currentTable();
    if (!table)
        return false;
    int firstColumn = 0, columnCount = 1;
    // The boxes start from the first selected column, but apply() below gets the whole range of
    // columns.
    TableSettings::selectedColumns(cursor, &firstColumn, &columnCount);
    frmTableProperties dialog(TableSettings::read(*table, firstColumn), rulerUnits, editor->window());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const auto settings = dialog.settings();
    if (!settings)
        return false;
    // Formatting is noted before the table changes and Input after it, so the order of these calls
    // around apply() matters. Cancel returns earlier and notes nothing.
    if (undoKinds)
        undoKinds->note(UndoKinds::Formatting);
    TableSettings::apply(*table, firstColumn, columnCount, *settings);
    if (undoKinds)
        undoKinds->note(UndoKinds::Input);
    editor->viewport()->update();
    return true;
}

} // namespace tavrin
