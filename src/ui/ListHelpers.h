#pragma once
#include <QString>
#include <QVariant>
#include <Qt>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace tavrin {

// Type-ahead runs on the key-up of a letter or digit of any script (A-Z, "ü", "ß", "é", "ø",
// the main keyboard's digits), "." and "'", typed as text: with Shift or no modifier, never with
// Ctrl, Alt or Meta.
bool isTypeAheadKey(int qtKey, Qt::KeyboardModifiers modifiers);

// Shift, Ctrl, Alt, Meta, AltGr or Caps Lock pressed on its own: no typing of its own.
bool isModifierKey(int qtKey);

// Type-ahead for a text box paired with a list, while the caret stands at the end of the text:
// the box shows the first entry that begins with the text, whole and as the entry writes it, the
// caret after the part the typed letters stand for, and the list selects it; with no such entry
// the box keeps the text as typed. Backspace only moves the list's selection to the first entry
// starting with the whole text. Entries begin with a text as names compare (case-blind, "ss" for
// "ß"), at a whole letter. With the caret elsewhere a key edits the text as in any text box.
void ListAutoFind(QLineEdit* text, QListWidget* list, int qtKey, Qt::KeyboardModifiers modifiers);

// Type-ahead inside an editable combo box, as ListAutoFind on the combo's own entries.
void ComboAutoComplete(QComboBox* combo, int qtKey, Qt::KeyboardModifiers modifiers);

// Adds `text` unless an entry equal to it, case included, is there already. Empty adds nothing.
void ComboAddUnique(QComboBox* combo, const QString& text);

// Selects the entry equal to `text` ignoring case, notifying the screen as a user's choice
// would; leaves the selection alone when there is none.
void ComboSelectText(QComboBox* combo, const QString& text);

// Makes `index` the selection and emits activated(), the path the screens' selection handlers
// listen to, whether or not the index changed. Fills run with the signals blocked and then
// call this once, so the handler runs exactly once.
void selectAsUser(QComboBox* combo, int index);

// Inserts at the place that keeps the entries in the order of names in the user's language,
// case-insensitive; returns the row.
int insertSorted(QComboBox* combo, const QString& text, const QVariant& data = QVariant());
int insertSorted(QListWidget* list, const QString& text, const QVariant& data = QVariant());

// Runs ComboAutoComplete / ListAutoFind on every key-up, and switches off Qt's own completer.
// A key counts with the modifiers held when it went down as well as when it came up, and as the
// key that went down on that physical key.
// Backspace, Delete or Ctrl+Z right after a completion take back the entry shown (and the list's
// selection that came with it): the box holds what was typed, as typed; undoing that take-back
// does not bring the completion back, Ctrl let go before Z or held over both.
// A character typed right after a completion goes after the typed letters, as typed, not into
// the entry.
// `afterEachKey` then gets the key, for a screen that follows the completed text.
using AfterTypeAhead = std::function<void(int qtKey, Qt::KeyboardModifiers modifiers)>;
void installTypeAhead(QComboBox* combo, const AfterTypeAhead& afterEachKey = {});
void installTypeAhead(QLineEdit* text, QListWidget* list, const AfterTypeAhead& afterEachKey = {});

// Shows `prompt` ("Enter the type of event") in an editable combo box, selected whenever the
// box takes the focus, so the first key typed replaces it.
void setPromptText(QComboBox* combo, const QString& prompt);

} // namespace tavrin
