/*
 * Edits the paragraph settings of a selection, with an unset value shown as an empty box or a
 * combo box without a choice. Edit reads the settings from the cursor, runs the dialog and applies
 * what settings() makes of the boxes, where unset again means leave alone. Two checks work
 * together on each change: refusal() finds text that cannot be read, and settings() also rejects
 * numbers out of range. Unreadable text leaves OK enabled so that confirm can explain it, while a
 * number out of range disables OK.
 */
#include "frmParagraph.h"
#include "DialogButtons.h"
#include "PagedView.h"
#include "Prompt.h"
#include "RichDocument.h"
#include "UndoKinds.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kLargestSpacing = RichDocument::kMaxLength;
// In the order of the alignment combo box's rows: the row number is the index here, both when
// showing and when reading back.
const Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};

// Takes a LineSpacing kind or the combo box's row, which are the same number; -1, no choice, is
// not measured.
bool isMeasured(int kind)
{
    return kind == LineSpacing::AtLeast || kind == LineSpacing::Exactly || kind == LineSpacing::Multiple;
}

} // namespace

frmParagraph::frmParagraph(const ParagraphSettings& s, int rulerUnits, QWidget* parent)
    : QDialog(parent), lengths_(rulerUnits)
{
    setWindowTitle(QStringLiteral("Paragraph"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto showLength = [this](const std::optional<int>& twips) { return twips ? lengths_.text(*twips) : QString(); };
    auto showPoints = [](const std::optional<int>& twips) { return twips ? DialogLengths::pointText(*twips) : QString(); };

    auto* indents = new QGroupBox(QStringLiteral("Indents (%1)").arg(lengths_.unitName()), this);
    auto* indentForm = new QFormLayout(indents);
    leftIndent_ = lengthBox("txtLeftIndent", showLength(s.leftIndent));
    rightIndent_ = lengthBox("txtRightIndent", showLength(s.rightIndent));
    firstLine_ = lengthBox("txtFirstLine", showLength(s.firstLine));
    indentForm->addRow(QStringLiteral("&Left:"), leftIndent_);
    indentForm->addRow(QStringLiteral("&Right:"), rightIndent_);
    indentForm->addRow(QStringLiteral("&First line:"), firstLine_);

    auto* spacing = new QGroupBox(QStringLiteral("Spacing (pt)"), this);
    auto* spacingForm = new QFormLayout(spacing);
    spaceBefore_ = lengthBox("txtSpaceBefore", showPoints(s.spaceBefore));
    spaceAfter_ = lengthBox("txtSpaceAfter", showPoints(s.spaceAfter));
    lineSpacing_ = new QComboBox(this);
    lineSpacing_->setObjectName(QStringLiteral("cboLineSpacing"));
    // The rows must keep the order of LineSpacing::Kind, as the kind is used as the row here and
    // settings() casts the row back to a kind.
    lineSpacing_->addItems({QStringLiteral("Single"), QStringLiteral("1.5 lines"), QStringLiteral("Double"),
                            QStringLiteral("At least"), QStringLiteral("Exactly"), QStringLiteral("Multiple")});
    lineSpacing_->setCurrentIndex(s.lineSpacing ? int(s.lineSpacing->kind) : -1);
    QString at;
    // A multiple is held in hundredths of a line, so 150 shows as 1.5. The other measured kinds
    // are held in twips and shown in points, 240 as 12.
    if (s.lineSpacing && s.lineSpacing->kind == LineSpacing::Multiple)
        at = QString::number(s.lineSpacing->value / 100.0);
    else if (s.lineSpacing && isMeasured(s.lineSpacing->kind))
        at = DialogLengths::pointText(s.lineSpacing->value);
    lineSpacingAt_ = lengthBox("txtLineSpacingAt", at);
    spacingForm->addRow(QStringLiteral("&Before:"), spaceBefore_);
    spacingForm->addRow(QStringLiteral("A&fter:"), spaceAfter_);
    spacingForm->addRow(QStringLiteral("Line &spacing:"), lineSpacing_);
    spacingForm->addRow(QStringLiteral("&At:"), lineSpacingAt_);

    alignment_ = new QComboBox(this);
    alignment_->setObjectName(QStringLiteral("cboAlignment"));
    alignment_->addItems({QStringLiteral("Left"), QStringLiteral("Centered"), QStringLiteral("Right"),
                          QStringLiteral("Justified")});
    // An alignment that equals none of the four entries keeps the row at -1, and so counts as
    // unset when read back.
    alignment_->setCurrentIndex(-1);
    for (int i = 0; i < 4 && s.alignment; ++i)
        if (*s.alignment == kAlignments[i])
            alignment_->setCurrentIndex(i);
    auto* alignmentForm = new QFormLayout;
    alignmentForm->addRow(QStringLiteral("Ali&gnment:"), alignment_);

    const OkCancelButtons buttons =
        addOkCancelButtons(this, QStringLiteral("btnOK"), QStringLiteral("btnCancel"), true, QStringLiteral("OK"), QStringLiteral("Cancel"));
    okButton_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(indents);
    groups->addWidget(spacing);
    layout->addLayout(groups);
    layout->addLayout(alignmentForm);
    layout->addLayout(buttons.row);

    connect(okButton_, &QPushButton::clicked, this, &frmParagraph::confirm);
    connect(lineSpacing_, &QComboBox::currentIndexChanged, this, &frmParagraph::followSpacingKind);
    // The row was chosen before the signal was connected, so the At box and OK are brought into
    // line here. It has to come after okButton_ is set, as validate() uses it.
    followSpacingKind();
}

QLineEdit* frmParagraph::lengthBox(const char* name, const QString& text)
{
    // The text goes in before the connection is made, so filling a box does not call validate()
    // while other widgets are still missing.
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromLatin1(name));
    connect(box, &QLineEdit::textChanged, this, &frmParagraph::validate);
    return box;
}

// Only "at least", "exactly" and "multiple" take a value.
void frmParagraph::followSpacingKind()
{
    const bool measured = isMeasured(lineSpacing_->currentIndex());
    // Changing between two measured kinds keeps the text, which then takes on another meaning: 12
    // under "Exactly" is 12 points, but under "Multiple" it is 12 lines, above the limit of 10,
    // and OK is disabled.
    lineSpacingAt_->setEnabled(measured);
    if (!measured)
        lineSpacingAt_->clear();
    validate();
}

// OK stays open to a box holding text that is no number, so that it can say why.
void frmParagraph::validate()
{
    // settings() is also unset when refusal() has a message, so the second test is what separates
    // unreadable text, which keeps OK on, from a readable number out of range, which turns it off.
    okButton_->setEnabled(settings().has_value() || !refusal().isEmpty());
}

void frmParagraph::confirm()
{
    const QString refused = refusal();
    if (refused.isEmpty())
        return accept();
    prompt().message(refused, MsgIcon::Warning);
}

// Checks the boxes in a fixed order and reports the first failure, so the user gets one message at
// a time.
QString frmParagraph::refusal() const
{
    const std::pair<const QLineEdit*, QString> lengths[] = {
        {leftIndent_, QStringLiteral("Left (Indents)")},
        {rightIndent_, QStringLiteral("Right (Indents)")},
        {firstLine_, QStringLiteral("First line (Indents)")}};
    for (const auto& [box, name] : lengths)
        if (!DialogLengths::readable(box->text()))
            return lengths_.refusal(name);
    const std::pair<const QLineEdit*, QString> points[] = {
        {spaceBefore_, QStringLiteral("Before (Spacing)")},
        {spaceAfter_, QStringLiteral("After (Spacing)")}};
    for (const auto& [box, name] : points)
        if (!DialogLengths::readable(box->text()))
            return DialogLengths::pointsRefusal(name);
    // The At box counts only while the chosen kind takes a value. The message depends on that
    // kind, as the number is either lines or points.
    if (lineSpacingAt_->isEnabled() && !DialogLengths::readable(lineSpacingAt_->text()))
        return lineSpacing_->currentIndex() == LineSpacing::Multiple ? DialogLengths::linesRefusal(QStringLiteral("At (Spacing)"))
                                                                     : DialogLengths::pointsRefusal(QStringLiteral("At (Spacing)"));
    return {};
}

std::optional<ParagraphSettings> frmParagraph::settings() const
{
    ParagraphSettings s;
    const int page = RichDocument::kMaxLength;
    if (!refusal().isEmpty())
        return std::nullopt;
    // An unset value passes, since it stands for "keep what each paragraph has".
    auto within = [](const std::optional<int>& v, int low, int high) { return !v || (*v >= low && *v <= high); };
    s.leftIndent = lengths_.twips(leftIndent_->text());
    s.rightIndent = lengths_.twips(rightIndent_->text());
    s.firstLine = lengths_.twips(firstLine_->text());
    s.spaceBefore = DialogLengths::twipsOfPoints(spaceBefore_->text());
    s.spaceAfter = DialogLengths::twipsOfPoints(spaceAfter_->text());
    // Indents may be negative, down to minus the largest length, but the space before and after a
    // paragraph may not.
    if (!within(s.leftIndent, -page, page) || !within(s.rightIndent, -page, page) || !within(s.firstLine, -page, page) ||
        !within(s.spaceBefore, 0, kLargestSpacing) || !within(s.spaceAfter, 0, kLargestSpacing))
        return std::nullopt;
    if (const int index = alignment_->currentIndex(); index >= 0)
        s.alignment = kAlignments[index];
    const int kind = lineSpacing_->currentIndex();
    if (kind >= 0) {
        // Kinds that take no value, such as "Single", keep the 0 given here.
        LineSpacing spacing{LineSpacing::Kind(kind), 0};
        if (kind == LineSpacing::Multiple) {
            const std::optional<double> lines = DialogLengths::number(lineSpacingAt_->text());
            // The bound of 1000 lines is tested before multiplying, which keeps qRound within int.
            // An empty box or a number outside the bound becomes 0 and fails the next test, which
            // accepts 25 to 1000, or 0.25 to 10 lines: 1.5 gives 150 and passes, 0.2 gives 20 and
            // does not.
            spacing.value = lines && *lines >= 0 && *lines <= 1000 ? qRound(*lines * 100) : 0;
            if (spacing.value < 25 || spacing.value > 1000)
                return std::nullopt;
        } else if (isMeasured(kind)) {
            const auto height = DialogLengths::twipsOfPoints(lineSpacingAt_->text());
            // Unlike the indents and spaces, an empty box is rejected here, because a measured
            // kind needs its height. The least is 20 twips, one point.
            if (!height || *height < 20 || *height > kLargestSpacing)
                return std::nullopt;
            spacing.value = *height;
        }
        s.lineSpacing = spacing;
    }
    return s;
}

bool frmParagraph::Edit(PagedView* editor, UndoKinds* undoKinds, int rulerUnits)
{
    QTextCursor cursor = editor->textCursor();
    frmParagraph dialog(ParagraphSettings::read(cursor), rulerUnits, editor->window());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog object is still alive after exec(), so its boxes can be read. An unset result
    // leaves the document untouched.
    const auto settings = dialog.settings();
    if (!settings)
        return false;
    // The change is enclosed by two notes: formatting before it, and input after it so that later
    // typing is not counted as formatting.
    if (undoKinds)
        undoKinds->note(UndoKinds::Formatting);
    ParagraphSettings::apply(cursor, *settings);
    if (undoKinds)
        undoKinds->note(UndoKinds::Input);
    // Hands the cursor the settings were applied through back to the editor, so its selection is
    // the one in effect after the dialog.
    editor->setTextCursor(cursor);
    return true;
}

} // namespace tavrin
