/*
 * Applies character and paragraph formats to the view's cursor and shows the format found at the
 * caret. User actions end in applyCharFormat() or applyAlignment(), which note the change as
 * formatting and give the cursor back to the view. In the other direction, followCaret() runs on
 * each cursor change and sets the widgets, with following_ raised so that their signals do not
 * write the same format back. The status bar below refreshes its labels on the same signal.
 */
#include "FormatBar.h"
#include "PagedView.h"
#include "UndoKinds.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace tavrin {

namespace {
// The installed family a typed name means: the same letters, whatever their case and blanks.
QString installedFamily(const QString& typed)
{
    // Both sides are reduced to the same key, so "my font" and "MyFont" each become "myfont". The
    // installed spelling is what gets returned, or an empty string if none matches.
    const auto key = [](QString name) {
        name.remove(QLatin1Char(' '));
        return name.toCaseFolded();
    };
    const QString wanted = key(typed);
    if (wanted.isEmpty())
        return {};
    for (const QString& family : QFontDatabase::families())
        if (key(family) == wanted)
            return family;
    return {};
}
} // namespace

FormatBar::FormatBar(PagedView* view, UndoKinds* undoKinds, QWidget* parent)
    : QWidget(parent), view_(view), undoKinds_(undoKinds)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    fontBox_ = new QFontComboBox(this);
    sizeBox_ = new QComboBox(this);
    sizeBox_->setEditable(true);
    // Filled before the text signal is connected: the first item added becomes the current one and
    // would otherwise be applied as a size.
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        sizeBox_->addItem(QString::number(size));
    // A typed name never becomes a family of its own: it is matched to an installed one.
    fontBox_->setInsertPolicy(QComboBox::NoInsert);
    connect(fontBox_->lineEdit(), &QLineEdit::editingFinished, this, &FormatBar::takeTypedFamily);
    layout->addWidget(fontBox_);
    layout->addWidget(sizeBox_);
    // The box names a font as the user types; the text takes a family chosen from the list, or
    // the one a typed name means once it is entered.
    connect(fontBox_, &QComboBox::activated, this, [this](int index) { applyFamily(fontBox_->itemText(index)); });
    // This also fires when followCaret() sets the box, where following_ stops the change, and
    // while a size is being typed. Text that is not a positive number is ignored.
    connect(sizeBox_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const double size = text.toDouble(&ok);
        if (!ok || size <= 0)
            return;
        // Only the size is set here; merging leaves the text's other properties as they are.
        QTextCharFormat f;
        f.setFontPointSize(size);
        applyCharFormat(f);
    });

    // The name is the key for button(), and followCaret() uses "bold", "italic" and "underline"
    // without a null check, so those must exist. The clicked signal does not fire for
    // setChecked(), so showing a state never applies it.
    auto addButton = [&](const QString& name, const QString& text, bool checkable, auto action) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, action);
        layout->addWidget(b);
        buttons_.append(b);
    };
    addButton("bold", "B", true, [this](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        applyCharFormat(f);
    });
    addButton("italic", "I", true, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        applyCharFormat(f);
    });
    addButton("underline", "U", true, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        applyCharFormat(f);
    });
    addButton("left", "Left", false, [this] { applyAlignment(Qt::AlignLeft); });
    addButton("center", "Center", false, [this] { applyAlignment(Qt::AlignHCenter); });
    addButton("right", "Right", false, [this] { applyAlignment(Qt::AlignRight); });
    addButton("justify", "Justify", false, [this] { applyAlignment(Qt::AlignJustify); });
    layout->addStretch();
    connect(view_, &PagedView::cursorPositionChanged, this, &FormatBar::followCaret);
}

QToolButton* FormatBar::button(const QString& name) const
{
    for (QToolButton* b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void FormatBar::applyCharFormat(const QTextCharFormat& format)
{
    if (following_ || !view_->document())
        return;
    QTextCursor cursor = view_->textCursor();
    undoKinds_->note(UndoKinds::Formatting);
    // Without a selection the cursor keeps the format for the text typed next.
    cursor.mergeCharFormat(format);
    view_->setTextCursor(cursor);
    undoKinds_->note(UndoKinds::Input);
}

void FormatBar::applyFamily(const QString& family)
{
    // Leaving the font box ends editing even when nothing was typed; without this test that alone
    // would make a formatting step.
    if (family == shownFamily_)
        return;
    shownFamily_ = family;
    QTextCharFormat f;
    f.setFontFamilies({family});
    applyCharFormat(f);
}

// A name that is no installed family is refused: the box shows the text's font again.
void FormatBar::takeTypedFamily()
{
    const QString family = installedFamily(fontBox_->currentText());
    if (family.isEmpty()) {
        // Restores the box from the caret's format, since the refused name is still shown in it.
        followCaret();
        return;
    }
    following_ = true;
    fontBox_->setCurrentFont(QFont(family));
    fontBox_->setEditText(family);
    following_ = false;
    applyFamily(family);
}

void FormatBar::applyAlignment(Qt::Alignment alignment)
{
    if (!view_->document())
        return;
    QTextCursor cursor = view_->textCursor();
    QTextBlockFormat f;
    f.setAlignment(alignment);
    undoKinds_->note(UndoKinds::Formatting);
    // Reaches each paragraph the selection touches, or the caret's own when nothing is selected.
    cursor.mergeBlockFormat(f);
    view_->setTextCursor(cursor);
    undoKinds_->note(UndoKinds::Input);
}

void FormatBar::followCaret()
{
    following_ = true;
    const QTextCharFormat f = view_->textCursor().charFormat();
    // Heavier weights than Bold also show as bold; DemiBold does not.
    button("bold")->setChecked(f.fontWeight() >= QFont::Bold);
    button("italic")->setChecked(f.fontItalic());
    button("underline")->setChecked(f.fontUnderline());
    // What the format leaves open is the document's default font.
    const QTextDocument* doc = view_->editedDocument();
    const QFont standard = doc ? doc->defaultFont() : font();
    const QStringList families = f.fontFamilies().toStringList();
    shownFamily_ = families.isEmpty() || families.first().isEmpty() ? standard.family() : families.first();
    fontBox_->setCurrentFont(QFont(shownFamily_));
    // A format without a size gives 0 and falls back to the default font. If that font is sized in
    // pixels its point size is -1, and the box keeps its old text.
    const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : standard.pointSizeF();
    if (size > 0)
        sizeBox_->setCurrentText(QString::number(size));
    following_ = false;
}

EditorStatusBar::EditorStatusBar(PagedView* view, QWidget* parent) : QWidget(parent), view_(view)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    // refresh() addresses these labels as 0 to 2, so all three must exist before it is first
    // called below.
    for (int i = 0; i < 3; ++i) {
        fields_.append(new QLabel(this));
        fields_.last()->setMinimumWidth(80);
        layout->addWidget(fields_.last());
    }
    layout->addStretch();
    connect(view_, &PagedView::cursorPositionChanged, this, &EditorStatusBar::refresh);
    refresh();
}

QString EditorStatusBar::text() const
{
    QStringList parts;
    for (QLabel* l : fields_)
        parts << l->text();
    return parts.join(u' ');
}

void EditorStatusBar::refresh()
{
    // Without a document the three fields show 0 and the view is not asked for a position.
    const bool shown = view_->document() != nullptr;
    fields_[0]->setText(QStringLiteral("Page %1").arg(shown ? view_->cursorPage() : 0));
    fields_[1]->setText(QStringLiteral("Line %1").arg(shown ? view_->cursorLine() : 0));
    fields_[2]->setText(QStringLiteral("Col %1").arg(shown ? view_->cursorColumn() : 0));
}

} // namespace tavrin
