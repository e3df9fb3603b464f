/*
 * Runs the Find and the Replace dialog over the editor's text, leaving the matching itself to
 * TextSearch. Each button press reads the widgets afresh through options(), acts on the document
 * that holds the caret, and puts the resulting cursor back into the editor. Show returns the same
 * options when the dialog closes, so the caller can keep them for the next time or pass them to
 * findNext, which needs no dialog. Before a replacement the undo tracker, when there is one, is
 * told that input follows.
 */
#include "frmFindReplace.h"
#include "PagedView.h"
#include "Prompt.h"
#include "UndoKinds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The document the caret is in: the text, or a header or footer being edited.
QTextDocument& editedDocument(PagedView* editor)
{
    // A null cursor has no document, and then the main text is used. Otherwise a search or a
    // Replace All stays within the one document the caret is in, such as a single header.
    QTextDocument* doc = editor->textCursor().document();
    return doc ? *doc : *editor->document();
}

} // namespace

// The mode decides which widgets exist: Replace has the replacement box and two more buttons, Find
// has the direction choice. Pointers to widgets that are not built stay null from their
// initialisers in the class, and options() and followText() test for that. A new widget for one
// mode needs the same care.
frmFindReplace::frmFindReplace(Mode mode, PagedView* editor, UndoKinds* undoKinds, const SearchOptions& start,
                               QWidget* parent)
    : QDialog(parent), mode_(mode), editor_(editor), undoKinds_(undoKinds)
{
    const bool replacing = mode == ReplaceMode;
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    auto* fields = new QGridLayout;
    findText_ = new QLineEdit(start.text, this);
    findText_->setObjectName(QStringLiteral("txtFind"));
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(findText_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findText_, 0, 1);
    if (replacing) {
        replaceText_ = new QLineEdit(this);
        replaceText_->setObjectName(QStringLiteral("txtReplace"));
        auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        replaceLabel->setBuddy(replaceText_);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replaceText_, 1, 1);
    }
    wholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    wholeWord_->setObjectName(QStringLiteral("chkWholeWord"));
    wholeWord_->setChecked(start.wholeWord);
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase_->setObjectName(QStringLiteral("chkMatchCase"));
    matchCase_->setChecked(start.matchCase);
    auto* choices = new QHBoxLayout;
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(wholeWord_);
    ticks->addWidget(matchCase_);
    choices->addLayout(ticks);
    if (!replacing) {
        // Replace searches down only, as its Replace All runs through the whole document.
        auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
        auto* directionRow = new QHBoxLayout(direction);
        up_ = new QRadioButton(QStringLiteral("&Up"), direction);
        up_->setObjectName(QStringLiteral("optUp"));
        down_ = new QRadioButton(QStringLiteral("&Down"), direction);
        down_->setObjectName(QStringLiteral("optDown"));
        (start.up ? up_ : down_)->setChecked(true);
        directionRow->addWidget(up_);
        directionRow->addWidget(down_);
        choices->addWidget(direction);
    }
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(choices);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    findButton_ = new QPushButton(QStringLiteral("&Find Next"), this);
    findButton_->setObjectName(QStringLiteral("btnFindNext"));
    findButton_->setDefault(true);
    buttons->addWidget(findButton_);
    connect(findButton_, &QPushButton::clicked, this, &frmFindReplace::findClicked);
    if (replacing) {
        replaceButton_ = new QPushButton(QStringLiteral("&Replace"), this);
        replaceButton_->setObjectName(QStringLiteral("btnReplace"));
        replaceAllButton_ = new QPushButton(QStringLiteral("Replace &All"), this);
        replaceAllButton_->setObjectName(QStringLiteral("btnReplaceAll"));
        buttons->addWidget(replaceButton_);
        buttons->addWidget(replaceAllButton_);
        connect(replaceButton_, &QPushButton::clicked, this, &frmFindReplace::replaceClicked);
        connect(replaceAllButton_, &QPushButton::clicked, this, &frmFindReplace::replaceAllClicked);
    }
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    connect(findText_, &QLineEdit::textChanged, this, &frmFindReplace::followText);
    // The starting text was set before the connection was made, so the buttons need this first
    // update by hand.
    followText();
}

SearchOptions frmFindReplace::Show(Mode mode, PagedView* editor, UndoKinds* undoKinds, const SearchOptions& last)
{
    frmFindReplace dialog(mode, editor, undoKinds, last, editor ? editor->window() : nullptr);
    dialog.exec();
    // The result of exec() is ignored: the widgets outlive it, so the search settings come back
    // after Cancel as well.
    return dialog.options();
}

QString frmFindReplace::notFoundText(const QString& text)
{
    return QStringLiteral("The text \"%1\" was not found.").arg(text);
}

bool frmFindReplace::findNext(PagedView* editor, const SearchOptions& options)
{
    // The search wraps, so a null match means that the whole document holds none. The editor's
    // selection is then left as it was.
    const QTextCursor match = TextSearch::findNext(editedDocument(editor), editor->textCursor(), options);
    if (match.isNull()) {
        prompt().message(notFoundText(options.text), MsgIcon::Information);
        return false;
    }
    editor->setTextCursor(match);
    return true;
}

SearchOptions frmFindReplace::options() const
{
    SearchOptions o;
    o.text = findText_->text();
    o.matchCase = matchCase_->isChecked();
    o.wholeWord = wholeWord_->isChecked();
    // Replace mode has no direction buttons, so up_ is null there and the search runs down.
    o.up = up_ && up_->isChecked();
    return o;
}

// Nothing to look for, nothing to press.
void frmFindReplace::followText()
{
    // The text is not trimmed, so a single blank is something to look for.
    const bool any = !findText_->text().isEmpty();
    for (QPushButton* button : {findButton_, replaceButton_, replaceAllButton_})
        if (button)
            button->setEnabled(any);
}

void frmFindReplace::findClicked()
{
    findNext(editor_, options());
}

void frmFindReplace::replaceClicked()
{
    // This is a local copy: the replacement changes the document at once, but the editor's own
    // caret and selection follow when setTextCursor is called below.
    QTextCursor cursor = editor_->textCursor();
    // Noted ahead of the change, so that the tracker knows its kind when the document is edited.
    if (undoKinds_)
        undoKinds_->note(UndoKinds::Input);
    const bool found = TextSearch::replaceAndFindNext(cursor, options(), replaceText_->text());
    // Done even when no further match was found, because the selected match may have been replaced
    // and the cursor moved. Replacing the last match therefore changes the text and then shows the
    // message that the text was not found.
    editor_->setTextCursor(cursor);
    if (!found)
        prompt().message(notFoundText(options().text), MsgIcon::Information);
}

void frmFindReplace::replaceAllClicked()
{
    if (undoKinds_)
        undoKinds_->note(UndoKinds::Input);
    // Starts at the top of the document, not at the caret, and ignores the current selection. A
    // count of 0 means that nothing was changed.
    if (TextSearch::replaceAll(editedDocument(editor_), options(), replaceText_->text()) == 0)
        prompt().message(notFoundText(options().text), MsgIcon::Information);
    QTextCursor caret = editor_->textCursor();
    // Collapses what was selected before to the caret's position, so the editor ends with no
    // selection.
    caret.clearSelection();
    editor_->setTextCursor(caret);
}

} // namespace tavrin
