#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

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
    void addEdit(QLineEdit* field, Commit commit);
    // A field-kit field: invalid text shows `invalidMessage` (warning) and is refused; a valid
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
    // Toolbar buttons never take the focus from the field being edited.
    static void keepFocusOut(QToolBar* toolbar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SaveOnLeave() = default;
    QWidget* registeredFor(QWidget* w) const;
    bool commit(QWidget* field);
    void refuse(QWidget* field);

    QHash<QWidget*, Commit> commits_;
    QPointer<QWidget> lastFocused_;
    QPointer<QWidget> refused_;     // the field the focus is being returned to, for one event round
    bool committing_ = false;
};

} // namespace tavrin
