#pragma once
#include <QDialog>
#include <QStyle>

class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace tavrin {

// What the meal-menu and time-line editors share: a grid, a row of picture buttons under it,
// a changed mark, and a Cancel (button, Esc or close box) that asks before losing changes.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    static QString cancelQuestion()
    {
        return QStringLiteral("You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");
    }

    bool changed() const { return changed_; }
    void reject() override;

protected:
    explicit EditorDialog(QWidget* parent);
    QToolButton* addButton(const QString& name, const QString& caption, QStyle::StandardPixmap icon);
    // Makes the grid's row headers row selectors, without numbers, as wide as the header row is high.
    void squareRowHeader();
    void setChanged(bool on = true) { changed_ = on; }
    // A cell edit that could not be stored: the cell shows `storedText` again and its editor
    // opens once more on `typed`, so the user sees nothing that was not stored.
    void refuseEdit(QTableWidgetItem* item, const QString& storedText, const QString& typed);
    // Takes the grid's cursor off every row, which stores an edit in progress; false when that
    // edit was refused.
    bool finishEditing();
    // Undoes every change of this opening.
    virtual void rollBack() = 0;

    QTableWidget* grid_ = nullptr;

private:
    QWidget* buttonRow_ = nullptr;
    bool changed_ = false;
    bool editRefused_ = false;
};

} // namespace tavrin
