#include "ListHelpers.h"
#include "BusyCursor.h"
#include "CaseBlindNames.h"
#include "NameOrder.h"

#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <optional>

namespace tavrin {

namespace {

// A text folded as names are compared everywhere (case-blind in every script, "ı" no "i"),
// keeping a blank at either end: what is typed so far may end or begin with one.
QString foldedKeepingEnds(const QString& text)
{
    QString folded = foldedName(text);
    if (!text.isEmpty() && text.front().isSpace()) folded.prepend(QLatin1Char(' '));
    if (text.size() > 1 && text.back().isSpace()) folded += QLatin1Char(' ');
    return folded;
}

// Whether the entry begins with the folded text `wanted`. Only the entry's start is folded, a
// little longer than the prefix and never cut before a combining mark: folding each of a long
// list whole would slow every key down.
bool startsWithFolded(const QString& entry, const QString& wanted)
{
    for (qsizetype length = wanted.size() + 2;; length *= 2) {
        while (length < entry.size() && (entry[length].isMark() || entry[length].isLowSurrogate())) ++length;
        if (length >= entry.size()) return foldedKeepingEnds(entry).startsWith(wanted);
        const QString start = foldedKeepingEnds(entry.left(length));
        if (start.size() > wanted.size()) return start.startsWith(wanted);
    }
}

// How many of the entry's characters the folded text `wanted` stands for, when the entry begins
// with it at a whole letter; none when it begins only in the middle of one ("stras" in "Straße").
// The longest such start, so that blanks the names engine counts as one go with the typed text.
std::optional<qsizetype> matchedLength(const QString& entry, const QString& wanted)
{
    if (!startsWithFolded(entry, wanted)) return std::nullopt;
    std::optional<qsizetype> matched;
    for (qsizetype length = 1; length <= entry.size(); ++length) {
        if (length < entry.size() && (entry[length].isMark() || entry[length].isLowSurrogate())) continue;
        const QString start = foldedKeepingEnds(entry.left(length));
        if (start.size() > wanted.size()) break;
        if (start == wanted) matched = length;
    }
    return matched;
}

struct Match {
    int index = -1;            // the entry, -1 when none begins with the text
    qsizetype length = 0;      // how much of it the text stands for
};

// The first entry (in list order) that begins with `prefix`.
template <typename TextAt>
Match firstMatch(int count, TextAt textAt, const QString& prefix)
{
    const QString wanted = foldedKeepingEnds(prefix);
    for (int i = 0; i < count; ++i)
        if (const auto length = matchedLength(textAt(i), wanted)) return {i, *length};
    return {};
}

// Shows the entry the typed text begins, whole and as the entry writes it, the caret after the
// part of it the typed letters stand for. With no match the box keeps what was typed.
void complete(QLineEdit* edit, const QString& entry, const Match& match)
{
    if (match.index < 0) return;
    edit->setText(entry);
    edit->setCursorPosition(int(match.length));
}

// Type-ahead completes only while the caret stands at the end of the text: a letter typed
// anywhere else edits the text as in any text box.
bool caretAtEnd(const QLineEdit* edit) { return !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size(); }

// The entry a completion showed over what was typed. Backspace, Delete or Undo pressed while the
// box is as the completion left it take the entry back: the box holds what the user typed.
class Suggestion {
public:
    // `typed`: the box's whole text, as typed, before the type-ahead ran.
    void remember(const QLineEdit* edit, const QString& typed)
    {
        shown_ = edit->text() != typed ? edit->text() : QString();
        typed_ = typed;
        caret_ = edit->cursorPosition();
    }
    void forget() { shown_.clear(); }
    bool takeBack(QLineEdit* edit)
    {
        if (!untouched(edit)) return false;
        backToTyped(edit);
        return true;
    }

    // A character typed over the entry shown goes after the letters typed, as typed: the box
    // holds them again, the caret at their end.
    void keepTypedOnly(QLineEdit* edit)
    {
        if (untouched(edit)) backToTyped(edit);
    }

private:
    bool untouched(const QLineEdit* edit) const
    {
        return !shown_.isEmpty() && edit->text() == shown_ && !edit->hasSelectedText() && edit->cursorPosition() == caret_;
    }
    // Replaced as an edit, so the box counts as changed by the user.
    void backToTyped(QLineEdit* edit)
    {
        shown_.clear();
        edit->selectAll();
        edit->insert(typed_);
    }

    QString shown_;   // the entry shown; empty when no suggestion stands
    QString typed_;
    int caret_ = 0;
};

// A key that puts a character in the box (a letter, a digit, a blank, a hyphen), as opposed to
// a command or a key that moves the caret.
bool typesACharacter(const QKeyEvent* key)
{
    return !key->text().isEmpty() && key->text().front().isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool takesBackASuggestion(const QKeyEvent* key)
{
    const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
    return ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) && plain) || key->matches(QKeySequence::Undo);
}

// Hands each key-up to the type-ahead with the modifiers held when that key went down too:
// Ctrl+A stays a command when Ctrl is let go before the A.
// `takenBack`, when given, runs at a take-back instead of the handler at that key's key-up.
class KeyUpHook : public QObject {
public:
    using Handler = std::function<void(int, Qt::KeyboardModifiers)>;
    KeyUpHook(QObject* owner, QLineEdit* edit, Handler h, Handler takenBack = {})
        : QObject(owner), edit_(edit), handler_(std::move(h)), takenBack_(std::move(takenBack))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int qtKey = keyOf(key);
        if (event->type() == QEvent::KeyPress && edit_) {
            if (takesBackASuggestion(key) && suggestion_.takeBack(edit_)) {
                heldAtPress_.insert(qtKey, key->modifiers());
                afterTakeBack_ = edit_->text();
                if (takenBack_) {
                    takenBackKeys_.insert(qtKey);
                    takenBack_(qtKey, key->modifiers());
                }
                return true;
            }
            // A character typed over a completion goes after the letters typed, never into the entry
            // shown; the key's own type-ahead then completes anew.
            if (typesACharacter(key)) suggestion_.keepTypedOnly(edit_);
            // The take-back was the undo of the completion: undoing it does not bring the completion
            // back, nor does its key-up, Ctrl let go first, count as the letter Z.
            if (key->matches(QKeySequence::Undo) && !afterTakeBack_.isNull() && edit_->text() == afterTakeBack_) {
                heldAtPress_.insert(qtKey, key->modifiers());
                return true;
            }
            if (!isModifierKey(qtKey)) {   // any other key moves on from it
                suggestion_.forget();
                afterTakeBack_ = QString();
            }
        }
        if (key->isAutoRepeat()) return false;
        if (event->type() == QEvent::KeyRelease && takenBackKeys_.remove(qtKey)) {
            heldAtPress_.remove(qtKey);
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            heldAtPress_.insert(qtKey, key->modifiers());
        } else {
            const Qt::KeyboardModifiers modifiers = key->modifiers() | heldAtPress_.take(qtKey);
            const bool completes = edit_ && caretAtEnd(edit_) && isTypeAheadKey(qtKey, modifiers);
            const QString typed = edit_ ? edit_->text() : QString();
            handler_(qtKey, modifiers);
            if (completes) suggestion_.remember(edit_, typed);
        }
        return false;
    }

private:
    // A key-up counts as the key that went down on the same physical key: a key whose map
    // changed while it was down (a character lent a spare key for one stroke) comes up as no key.
    int keyOf(const QKeyEvent* key)
    {
        const quint32 scanCode = key->nativeScanCode();
        if (!scanCode) return key->key();
        if (key->type() == QEvent::KeyPress) {
            pressedOn_.insert(scanCode, key->key());
            return key->key();
        }
        if (key->isAutoRepeat()) return pressedOn_.value(scanCode, key->key());
        return pressedOn_.contains(scanCode) ? pressedOn_.take(scanCode) : key->key();
    }

    QPointer<QLineEdit> edit_;
    Handler handler_;
    Handler takenBack_;
    QHash<int, Qt::KeyboardModifiers> heldAtPress_;
    QHash<quint32, int> pressedOn_;   // the key each physical key held down went down as
    Suggestion suggestion_;
    QString afterTakeBack_;   // the box's text right after a take-back; null when none stands
    QSet<int> takenBackKeys_;
};

// Selects the box's prompt whenever the box takes the focus, by the keys or the mouse: after
// the focus has come and a click has placed the caret.
class PromptSelector : public QObject {
public:
    PromptSelector(QObject* owner, QLineEdit* edit, const QString& prompt) : QObject(owner), edit_(edit), prompt_(prompt) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, [this] {
                if (edit_ && edit_->text() == prompt_) edit_->selectAll();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QLineEdit> edit_;
    QString prompt_;
};

} // namespace

bool isModifierKey(int qtKey)
{
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta
           || qtKey == Qt::Key_AltGr || qtKey == Qt::Key_CapsLock;
}

bool isTypeAheadKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Keypad digits are not typing, nor is a key held with Ctrl, Alt or Meta (select all, undo,
    // copy): those keep the text and selection as the user left them.
    if (modifiers & (Qt::KeypadModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (qtKey == Qt::Key_Period || qtKey == Qt::Key_Apostrophe) return true;
    // A key that types a character is that character's capital ("ü" is Key_Udiaeresis, "ı" is
    // Key_I): every letter and digit of a keyboard, in any script, is typing as A to Z are.
    return qtKey > 0 && qtKey <= 0x10FFFF && QChar::isLetterOrNumber(char32_t(qtKey));
}

void ListAutoFind(QLineEdit* text, QListWidget* list, int qtKey, Qt::KeyboardModifiers modifiers)
{
    const auto textAt = [list](int i) { return list->item(i)->text(); };
    if (qtKey == Qt::Key_Backspace) {
        const int match = firstMatch(list->count(), textAt, text->text()).index;
        list->setCurrentRow(match);
        if (match < 0) list->clearSelection();
        return;
    }
    if (!isTypeAheadKey(qtKey, modifiers) || list->count() == 0 || !caretAtEnd(text)) return;
    const Match match = firstMatch(list->count(), textAt, text->text());
    if (match.index >= 0) {
        list->setCurrentRow(match.index);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    complete(text, match.index >= 0 ? textAt(match.index) : QString(), match);
}

void ComboAutoComplete(QComboBox* combo, int qtKey, Qt::KeyboardModifiers modifiers)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit || !isTypeAheadKey(qtKey, modifiers) || combo->count() == 0 || !caretAtEnd(edit)) return;
    combo->setUpdatesEnabled(false);
    const Match match = firstMatch(combo->count(), [combo](int i) { return combo->itemText(i); }, edit->text());
    if (match.index >= 0) combo->setCurrentIndex(match.index);
    complete(edit, match.index >= 0 ? combo->itemText(match.index) : QString(), match);
    combo->setUpdatesEnabled(true);
}

void ComboAddUnique(QComboBox* combo, const QString& text)
{
    if (text.isEmpty()) return;
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found < 0 || combo->itemText(found) != text) combo->addItem(text);
}

void ComboSelectText(QComboBox* combo, const QString& text)
{
    BusyCursor busy;
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found >= 0) selectAsUser(combo, found);
}

void selectAsUser(QComboBox* combo, int index)
{
    {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
    emit combo->activated(index);
}

int insertSorted(QComboBox* combo, const QString& text, const QVariant& data)
{
    int row = 0;
    while (row < combo->count() && compareNames(combo->itemText(row), text) <= 0) ++row;
    combo->insertItem(row, text, data);
    return row;
}

int insertSorted(QListWidget* list, const QString& text, const QVariant& data)
{
    int row = 0;
    while (row < list->count() && compareNames(list->item(row)->text(), text) <= 0) ++row;
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(row, item);
    return row;
}

void installTypeAhead(QComboBox* combo, const AfterTypeAhead& afterEachKey)
{
    combo->setCompleter(nullptr);
    // The combo holds the focus and hands its keys to the line edit directly, past any filter
    // there; keys sent to the line edit itself never reach the combo. Both are watched.
    auto* hook = new KeyUpHook(combo, combo->lineEdit(), [combo, afterEachKey](int key, Qt::KeyboardModifiers m) {
        ComboAutoComplete(combo, key, m);
        if (afterEachKey) afterEachKey(key, m);
    });
    combo->installEventFilter(hook);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(hook);
}

void installTypeAhead(QLineEdit* text, QListWidget* list, const AfterTypeAhead& afterEachKey)
{
    // The list's selection came with the completion, and goes with it.
    const auto takenBack = [list, afterEachKey](int key, Qt::KeyboardModifiers m) {
        list->setCurrentRow(-1);
        list->clearSelection();
        if (afterEachKey) afterEachKey(key, m);
    };
    text->installEventFilter(new KeyUpHook(text, text, [text, list, afterEachKey](int key, Qt::KeyboardModifiers m) {
        ListAutoFind(text, list, key, m);
        if (afterEachKey) afterEachKey(key, m);
    }, takenBack));
}

void setPromptText(QComboBox* combo, const QString& prompt)
{
    combo->setEditText(prompt);
    if (!combo->lineEdit()) return;
    auto* selector = new PromptSelector(combo, combo->lineEdit(), prompt);
    combo->installEventFilter(selector);
    combo->lineEdit()->installEventFilter(selector);
}

} // namespace tavrin
