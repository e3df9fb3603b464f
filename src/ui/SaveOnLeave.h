#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QFocusEvent;
class QLineEdit;
class QString;
class QVariant;
class QToolBar;
class QWidget;

namespace tavrin {

class FieldEdit;

// Writes a field the moment the user leaves it. A field registers a commit function that
// stores its value and answers false to refuse it (after telling the user why); a refusal
// keeps the focus in the field, and the switch of household, party, tab or screen, or the
// close, that caused it is cancelled. Toolbar actions take no focus, so the field a command
// acts on is still the focused one and the command calls commitFocused() itself.
class SaveOnLeave : public QObject {
    Q_OBJECT
public:
    using Commit = std::function<bool()>;

    static SaveOnLeave& instance();

    // `field` commits when it loses focus and whenever commitFocused() finds it focused.
    void add(QWidget* field, Commit commit);
    // Line edits commit only when the user changed the text; a success clears the mark.
    // Escape in a line edit whose text was refused puts back the text it held when stored (or
    // shown) last and clears the mark, so a refused entry can always be left.
    void addEdit(QLineEdit* field, Commit commit);
    // A field-kit field: invalid text shows the field's own reason or else `invalidMessage`
    // (warning) and is refused; a valid
    // value (NULL when empty) goes to `store`, which answers false to refuse it.
    void addField(FieldEdit* field, std::function<bool(const QVariant&)> store, const QString& invalidMessage);

    // Commits the field that has the focus (or the last one that had it, while the focus sits
    // in a popup or a message box); false when it refused. Within `scope` only, when given.
    static bool commitFocused(QWidget* scope = nullptr);

    // Guards a control that switches what the user is editing (a combo, a list, a tab bar, a
    // button): a press on it first commits the focused field and is dropped on refusal.
    static void guardSwitch(QWidget* control);
    // Guards a window: closing it first commits its focused field; a refusal keeps it open.
    static void guardClose(QWidget* window);
    // A control that gives up what is being edited (a dialog's Cancel): a click on it does not
    // commit the field it takes the focus from.
    static void abandonOn(QWidget* control);
    // Whether `field` (or the field it belongs to), within `scope`, holds an entry that was
    // refused and not stored since.
    static bool holdsRefusedEntry(QWidget* field, QWidget* scope);
    // Whether this focus loss is a click on such a control (grid editors give up their text too).
    static bool abandonedBy(const QFocusEvent* event);
    // Toolbar buttons never take the focus from the field being edited.
    static void keepFocusOut(QToolBar* toolbar);

    // While one lives, the program is closing. A lasting lock or a read-only database would
    // refuse a field's save for good, so when the database could not take it (see
    // DbError::storeFailures) the user may close without it: closeWithoutSaving() names the
    // field by its label. A field given up stays quiet while the screen goes, unless the close
    // is called off (the guard ends without done()).
    class Closing {
    public:
        Closing();
        ~Closing();
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;
        void done() { done_ = true; }

    private:
        bool done_ = false;
    };

    // "The <what> could not be saved.  Close without saving it?", No the default; true = close.
    static bool closeWithoutSaving(const QString& what);
    // Whether the user chose, in this close, to close without a field: the screen's own writes
    // that would follow the field's (its labels, say) are given up with it.
    static bool givenUp() { return instance().closing_ > 0 && instance().givenUp_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SaveOnLeave() = default;
    QWidget* registeredFor(QWidget* w) const;
    bool commit(QWidget* field);
    void refuse(QWidget* field);

    bool revertEdit(QWidget* field);

    QHash<QWidget*, Commit> commits_;
    QHash<QWidget*, const QMetaObject*> kinds_;   // each field's own class, to tell one being destroyed
    QHash<QWidget*, QString> storedTexts_;   // line edits: the text as last stored or shown
    QSet<QWidget*> refusedEdits_;            // fields whose text was refused and not stored since
    QPointer<QWidget> lastFocused_;
    QPointer<QWidget> refused_;     // the field the focus is being returned to, for one event round
    QPointer<QWidget> givenUp_;     // a field the user closes without
    int closing_ = 0;
    bool committing_ = false;
};

} // namespace tavrin
