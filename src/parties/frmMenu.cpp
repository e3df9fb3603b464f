/*
 * Edits a party's menu in a one-column grid whose rows carry their menu id and the text last
 * stored. Typed text reaches the session through itemEdited, while Add and Delete call the session
 * first and touch the grid only once that call has succeeded, so a DbError leaves the rows as they
 * were. The cell delegate reports typing, which switches Add and OK. The session has to exist
 * before the controls are filled from it; at the end OK calls its ok() and rollBack() its
 * cancel().
 */
#include "frmMenu.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "MenuEditSession.h"
#include "NewRow.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMenuId = Qt::UserRole;
// The text the session last accepted for this row. itemEdited compares against it to spot a real
// change and hands it to refuseEdit when a write fails.
constexpr int kStoredText = Qt::UserRole + 1;

// Tells the dialog about every keystroke in the cell editor, so Add and OK follow it.
class MenuItemDelegate : public QStyledItemDelegate {
public:
    MenuItemDelegate(QObject* parent, std::function<void(QLineEdit*)> opened)
        : QStyledItemDelegate(parent), opened_(std::move(opened)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cast gives null for an editor that is not a line edit, and the callback is then not
        // run.
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (editor) opened_(editor);
        return editor;
    }

private:
    std::function<void(QLineEdit*)> opened_;
};

} // namespace

frmMenu::frmMenu(const QString& Party, long PartyID, CDBConnection& cnnDB, QWidget* parent) : EditorDialog(parent)
{
    setObjectName(QStringLiteral("frmMenu"));
    const BusyCursor busy;
    session_ = std::make_unique<MenuEditSession>(cnnDB, PartyID);
    setWindowTitle(QStringLiteral("Edit Menu for ") + Party);

    chkSelectionRequired_ = new QCheckBox(QStringLiteral("Guests are required to select from the list below"), this);
    chkSelectionRequired_->setObjectName(QStringLiteral("chkSelectionRequired"));
    chkSelectionRequired_->setChecked(session_->selectionRequired());
    // Index 0 puts the box above the rest of the dialog. The cast relies on EditorDialog laying
    // itself out in a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, chkSelectionRequired_);

    grid_->setObjectName(QStringLiteral("vsfMenu"));
    grid_->setColumnCount(1);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Menu Item")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a row becomes current, so moving through the list
    // is enough to start typing.
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                           | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // setItemDelegate takes no ownership, so the grid is also made the delegate's parent.
    // textEdited reports typing but not text set by the view, so merely opening a cell leaves Add
    // and OK as they are.
    grid_->setItemDelegate(new MenuItemDelegate(grid_, [this](QLineEdit* editor) {
        editor_ = editor;
        connect(editor, &QLineEdit::textEdited, this, &frmMenu::editorTextChanged);
    }));
    squareRowHeader();

    cmdAdd_ = addButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"), QStyle::SP_FileDialogNewFolder);
    cmdDelete_ = addButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), QStyle::SP_TrashIcon);
    cmdOK_ = addButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
    QToolButton* cancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    connect(cmdAdd_, &QToolButton::clicked, this, &frmMenu::cmdAdd_Click);
    connect(cmdDelete_, &QToolButton::clicked, this, &frmMenu::cmdDelete_Click);
    connect(cmdOK_, &QToolButton::clicked, this, &frmMenu::cmdOK_Click);
    connect(cancel, &QToolButton::clicked, this, &frmMenu::reject);

    for (const MenuEditSession::Item& item : session_->items()) appendRow(item.menuId, item.text);
    cmdDelete_->setEnabled(grid_->rowCount() > 0);
    // Connected after the rows are loaded; from here on a changed cell goes to the session.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { itemEdited(item->row()); });
    if (grid_->rowCount() > 0) makeCurrent(0);
    grid_->setFocus();
}

// Defined here because the header only declares MenuEditSession, and unique_ptr needs the full
// type to destroy it.
frmMenu::~frmMenu() = default;

void frmMenu::EditSelections(const QString& Party, long PartyID, CDBConnection& cnnDB, QWidget* parent)
{
    // The result of exec is dropped, so the caller is not told whether OK or Cancel closed the
    // dialog.
    frmMenu dialog(Party, PartyID, cnnDB, parent);
    dialog.exec();
}

void frmMenu::appendRow(long menuId, const QString& text)
{
    // Inserting the row must not raise itemChanged. The stored text starts out equal to the shown
    // text, so the new row counts as unchanged.
    const QSignalBlocker block(grid_);
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setData(kMenuId, qlonglong(menuId));
    item->setData(kStoredText, text);
    grid_->setItem(row, 0, item);
}

void frmMenu::makeCurrent(int row)
{
    // A row of -1 leaves the grid without a current cell, and no editor is opened.
    grid_->setCurrentCell(row, 0);
    if (row >= 0) grid_->editItem(grid_->item(row, 0));
}

// The pointer turns null when the view destroys the editor, so a closed editor reads as empty
// text.
QString frmMenu::editorText() const { return editor_ ? editor_->text() : QString(); }

void frmMenu::editorTextChanged(const QString& text)
{
    // Blanks alone do not count as a menu item: "  " trims to nothing and disables both buttons.
    const bool filled = !text.trimmed().isEmpty();
    cmdAdd_->setEnabled(filled);
    cmdOK_->setEnabled(filled);
}

void frmMenu::itemEdited(int row)
{
    QTableWidgetItem* item = grid_->item(row, 0);
    if (!item) return;
    const QString text = item->text();
    // itemChanged also comes for changes that leave the text alone; those end here without a
    // write.
    if (text == item->data(kStoredText).toString()) return;
    try {
        session_->setItemText(long(item->data(kMenuId).toLongLong()), text);
        // Setting the stored text would raise itemChanged again, so the grid is silenced until the
        // block ends.
        const QSignalBlocker block(grid_);
        item->setData(kStoredText, text);
        setChanged();
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
        refuseEdit(item, item->data(kStoredText).toString(), text);
    }
}

void frmMenu::cmdAdd_Click()
{
    const int rows = grid_->rowCount();
    // While the last row is still blank, Add returns to it instead of adding a second blank one.
    // The open editor is asked too, since typed text may not be in the cell yet: an empty cell
    // with "Fish" in its editor lets Add go on.
    if (rows > 0 && grid_->item(rows - 1, 0)->text().trimmed().isEmpty() && editorText().trimmed().isEmpty()) {
        makeCurrent(rows - 1);
        return;
    }
    long added = 0;
    try {
        added = session_->addItem();
        appendRow(added, QString());
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
        return;
    }
    // Taken before setChanged below, so that taking the row back can restore the earlier state of
    // the dialog.
    const bool changedBefore = changed();
    cmdDelete_->setEnabled(true);
    cmdAdd_->setEnabled(false);
    cmdOK_->setEnabled(false);
    setChanged();
    // Esc before anything is typed takes the row back: the dialog is as it was, OK included.
    const int row = grid_->rowCount() - 1;
    enterNewRow(grid_, grid_->model()->index(row, 0), [this, added, changedBefore] {
        // The row is looked up by its menu id, so the right one is found even if its position has
        // changed since. If the delete fails, the row stays.
        for (int row = 0; row < grid_->rowCount(); ++row) {
            if (grid_->item(row, 0)->data(kMenuId).toLongLong() != added) continue;
            try {
                session_->deleteItem(added);
            } catch (const DbError& e) {
                prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
                return;
            }
            removeRow(row);
            setChanged(changedBefore);
            return;
        }
    });
}

void frmMenu::cmdDelete_Click()
{
    const int row = grid_->currentRow();
    if (row < 0) return;
    QTableWidgetItem* item = grid_->item(row, 0);
    const long menuId = long(item->data(kMenuId).toLongLong());
    const QString text = item->text();
    try {
        // The question is put only when at least one guest has chosen the item. Answering anything
        // but Yes leaves before the session is touched.
        if (session_->guestsChoosing(menuId) > 0) {
            const QString question = QStringLiteral("Some of your guests have indicated ") + text
                + QStringLiteral(" as their menu selection.  ") + QStringLiteral("If you delete ") + text
                + QStringLiteral(" as a menu selection, then their menu selection ")
                + QStringLiteral("will be set to undecided.  Do you want to continue?");
            if (prompt().question(question, YesNo, Yes, MsgIcon::Question) != Yes) return;
        }
        session_->deleteItem(menuId);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
        return;
    }
    removeRow(row);
    setChanged();
}

void frmMenu::removeRow(int row)
{
    // Counted before the removal, so 1 means the grid is now empty. Of three rows, removing row 2
    // makes row 1 current, and removing row 0 makes the new row 0 current.
    const int count = grid_->rowCount();
    {
        const QSignalBlocker block(grid_);
        grid_->removeRow(row);
    }
    // The item before takes its place, except at the top, where the next one does.
    if (count <= 1) grid_->setCurrentCell(-1, -1);
    else makeCurrent(row == 0 ? 0 : row - 1);
    // Without the row, the items may be stored as they are.
    cmdAdd_->setEnabled(true);
    cmdOK_->setEnabled(true);
    cmdDelete_->setEnabled(grid_->rowCount() > 0);
}

void frmMenu::cmdOK_Click()
{
    // Text still in the cell editor has to be taken in first; if that is refused, the dialog stays
    // open.
    if (!finishEditing()) return;
    try {
        // The tick is handed over here and not when it is clicked. If ok() throws, accept() is not
        // reached and the user can try again or cancel.
        session_->ok(chkSelectionRequired_->isChecked());
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmMenu.OK: ") + e.text, MsgIcon::Critical);
        return;
    }
    accept();
}

void frmMenu::rollBack() { session_->cancel(); }

} // namespace tavrin
