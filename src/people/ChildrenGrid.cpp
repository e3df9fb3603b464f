/*
 * Shows a household's children in a grid and writes a changed cell to the database at once,
 * without a save step. Text cells arrive through ChildCellDelegate, birthdays through one date
 * field laid over the current Birthday cell; both end in commitCheck, which stores the value or
 * reports why not. Ages are computed from birthdays and not edited. editorOpen_ tells whether the
 * date field holds a birthday still to be taken in, savedText_ keeps the text it opened with, and
 * loading_ silences cellEntered while rows are inserted, sorted or removed. namesChanged tells the
 * owner about changes.
 */
#include "ChildrenGrid.h"
#include "NewRow.h"

#include "BusyCursor.h"
#include "CDBConnection.h"
#include "Clock.h"
#include "DateField.h"
#include "HouseholdStore.h"
#include "NameOrder.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "YearlyOccurrences.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    f.setPointSizeF(9.75);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A disabled label sends no click, which is how Delete goes dead once the last child is
    // removed.
    if (isEnabled()) emit clicked();
}

namespace {
// Hands each changed cell to the grid's commit check. A refused text never reaches the cell,
// and the cell's editor opens again on the text the cell kept.
class ChildCellDelegate : public QStyledItemDelegate {
public:
    ChildCellDelegate(ChildrenGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // Unchanged text is not written again, so walking through the cells causes no database
        // work.
        if (!edit || edit->text() == index.data().toString()) return;
        // The check runs before the model is changed. The cell therefore still holds its old text
        // if the value is refused.
        if (grid_->commitCheck(index.row(), index.column(), edit->text())) {
            model->setData(index, edit->text());
            return;
        }
        QTableWidget* view = grid_->table();
        // The view closes the current editor after this method returns, so reopening waits for the
        // next turn of the event loop. The persistent index follows the cell if its row moves and
        // turns invalid if the row is removed; with the view as context, the call is dropped if
        // the view is gone.
        QTimer::singleShot(0, view, [view, at = QPersistentModelIndex(index)] {
            if (!at.isValid()) return;
            view->setCurrentIndex(at);
            view->edit(at);
        });
    }

private:
    ChildrenGrid* grid_;
};

// A cell that sorts as what it shows: birthdays as dates, ages as numbers, text as names.
class ChildItem : public QTableWidgetItem {
public:
    explicit ChildItem(const QString& dateFormat) : dateFormat_(dateFormat) {}
    bool operator<(const QTableWidgetItem& other) const override
    {
        // Compared as text, 10 would come before 9. A blank age counts as 0.
        if (column() == ChildrenGrid::Age) return text().toInt() < other.text().toInt();
        if (column() == ChildrenGrid::Birthday)
            return QDate::fromString(text(), dateFormat_) < QDate::fromString(other.text(), dateFormat_);
        return nameBefore(text(), other.text());
    }

private:
    // Must be the format the Birthday texts are written in, or they cannot be read back for
    // sorting. Both come from the date field's display format.
    QString dateFormat_;
};

// The grid asks before any edit starts: a click, a double-click or a key on the current
// Birthday cell opens the date field over it (entering the cell is handled on its own).
class ChildTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Returns true when it has dealt with the edit itself, and the table then opens no editor of
    // its own.
    std::function<bool(const QModelIndex&, QEvent*)> beforeEdit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // CurrentChanged is left out because cellEntered handles entering a cell. A call with
        // NoEditTriggers counts only on the cell that is already current; a double-click or a key
        // counts on any cell.
        const bool asked = trigger != CurrentChanged && (trigger != NoEditTriggers || index == currentIndex());
        if (asked && index.isValid() && beforeEdit && beforeEdit(index, event)) return true;
        return QTableWidget::edit(index, trigger, event);
    }
};

// In the order of the grid's columns, which the text arrays in load and addChild follow too.
const char* kHeaders[] = {"GroupID", "GuestID", "Type", "Title", "First Name", "Last Name", "Suffix", "Birthday", "Age"};
} // namespace

ChildrenGrid::ChildrenGrid(CDBConnection& cnn, QWidget* parent) : QWidget(parent), cnn_(cnn)
{
    lblAdd_ = new LinkLabel(QStringLiteral("Add"), this);
    lblAdd_->setObjectName(QStringLiteral("lblAdd0"));
    lblDelete_ = new LinkLabel(QStringLiteral("Delete"), this);
    lblDelete_->setObjectName(QStringLiteral("lblDelete0"));
    auto* table = new ChildTable(0, ColumnCount, this);
    table->beforeEdit = [this](const QModelIndex& index, QEvent* event) { return openDateEditor(index, event); };
    vsfChildren_ = table;
    vsfChildren_->setObjectName(QStringLiteral("vsfChildren"));
    QStringList headers;
    for (const char* h : kHeaders) headers.append(QLatin1String(h));
    vsfChildren_->setHorizontalHeaderLabels(headers);
    // Hidden but in use: guestIdAt reads a row's guest id from its cell, so the id moves with the
    // row when the grid is sorted.
    for (int c : {GroupID, GuestID, Type}) vsfChildren_->setColumnHidden(c, true);
    vsfChildren_->verticalHeader()->hide();
    vsfChildren_->horizontalHeader()->setStretchLastSection(true);
    vsfChildren_->horizontalHeader()->setMinimumSectionSize(67);
    vsfChildren_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfChildren_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Includes CurrentChanged, so a text cell opens its editor as soon as it is entered.
    vsfChildren_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    vsfChildren_->setItemDelegate(new ChildCellDelegate(this));
    vsfChildren_->installEventFilter(this);

    // A child of the viewport, so that the rectangle visualRect returns can be used as its
    // geometry unchanged.
    dtmCBDay_ = new DateField(vsfChildren_->viewport());
    dtmCBDay_->setObjectName(QStringLiteral("dtmCBDay"));
    dtmCBDay_->setVisible(false);
    dtmCBDay_->installEventFilter(this);
    // Leaving the date field, and every command that first has the focused field write itself
    // (Alt+Up, Alt+Down, Add, closing), stores the birthday being typed.
    SaveOnLeave::instance().add(dtmCBDay_, [this] { return leaveDateEditor(); });

    auto* links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(lblAdd_);
    links->addWidget(lblDelete_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(links);
    layout->addWidget(vsfChildren_);

    connect(vsfChildren_, &QTableWidget::currentCellChanged, this, &ChildrenGrid::cellEntered);
    connect(vsfChildren_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // Resizing the birthday column puts the date field's value into the cell; it is
        // stored when the cursor leaves the column.
        if (column == Birthday && editorOpen_) {
            setCell(vsfChildren_->currentRow(), Birthday, editorValueText());
            hideEditor();
        }
    });
    // A click on a header sorts the rows shown by that column; nothing is stored.
    QHeaderView* header = vsfChildren_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // No column is marked at first, so the rows appear in the order in which the store returned
    // them.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        // The birthday being typed belongs to the current row, so it is taken in before the rows
        // change places.
        commitPendingBirthday();
        loading_ = true;
        // Sorts once. Automatic sorting stays off, so editing a cell does not make its row jump.
        vsfChildren_->sortItems(column, header->sortIndicatorOrder());
        loading_ = false;
    });
    // The date field stays over its cell while the grid scrolls.
    for (QScrollBar* bar : {vsfChildren_->horizontalScrollBar(), vsfChildren_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (editorOpen_) placeEditor();
        });
    connect(lblAdd_, &LinkLabel::clicked, this, &ChildrenGrid::addChild);
    connect(lblDelete_, &LinkLabel::clicked, this, &ChildrenGrid::deleteChild);
}

// Both functions are called when a child is added and not here, so they give the group and last
// name of that moment.
void ChildrenGrid::setHousehold(std::function<long()> groupId, std::function<QString()> primaryLastName)
{
    groupId_ = std::move(groupId);
    primaryLastName_ = std::move(primaryLastName);
}

void ChildrenGrid::load(long groupId)
{
    // Closes the date field without storing its text, before the row it lies over is removed.
    hideEditor();
    loading_ = true;
    // The group addChild falls back on when no groupId function has been set.
    loadedGroup_ = groupId;
    vsfChildren_->setSortingEnabled(false);
    vsfChildren_->setRowCount(0);
    const QDate today = Clock::today();
    for (const MemberRecord& child : HouseholdStore(cnn_).children(groupId)) {
        const int row = vsfChildren_->rowCount();
        vsfChildren_->insertRow(row);
        // A negative age stands for no age to show and leaves the cell blank; 0 is shown as 0.
        const int age = YearlyOccurrences::ageInYears(child.birthday, today);
        const QString texts[ColumnCount] = {QString::number(groupId), QString::number(child.guestId), QStringLiteral("2"),
                                            child.names.title, child.names.first, child.names.last, child.names.suffix,
                                            child.birthday.isValid() ? child.birthday.toString(dtmCBDay_->displayFormat()) : QString(),
                                            age < 0 ? QString() : QString::number(age)};
        for (int c = 0; c < ColumnCount; ++c) setCell(row, c, texts[c]);
    }
    sizeColumns();
    loading_ = false;
}

void ChildrenGrid::sizeColumns()
{
    // The shown columns share the width of the widest content, and a little more.
    vsfChildren_->resizeColumnsToContents();
    int widest = 0;
    // If the widest shown column needs 90 pixels, all shown columns are set to 98. The hidden ones
    // before Title are left out.
    for (int c = Title; c < ColumnCount; ++c) widest = std::max(widest, vsfChildren_->columnWidth(c));
    for (int c = Title; c < ColumnCount; ++c) vsfChildren_->setColumnWidth(c, widest + 8);
}

// Changes the grid alone; storing is up to commitCheck. Rows below 0 are ignored, so currentRow()
// can be passed without a test. The item is created on first use, with its flags and sort format.
void ChildrenGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0) return;
    QTableWidgetItem* item = vsfChildren_->item(row, column);
    if (!item) {
        item = new ChildItem(dtmCBDay_->displayFormat());
        // The birthday is edited in the date field laid over the cell, the age never.
        if (column == Birthday || column == Age) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (column == Age) item->setBackground(palette().button());
        vsfChildren_->setItem(row, column, item);
    }
    item->setText(text);
}

QString ChildrenGrid::cell(int row, int column) const
{
    const QTableWidgetItem* item = vsfChildren_->item(row, column);
    return item ? item->text() : QString();
}

// A missing cell reads as empty text and gives the id 0.
long ChildrenGrid::guestIdAt(int row) const { return cell(row, GuestID).toLong(); }

void ChildrenGrid::hideEditor()
{
    // Cleared before the focus moves. If that move calls leaveDateEditor, it finds no open editor
    // and stores nothing a second time.
    editorOpen_ = false;
    // Hiding the focused field would hand the focus on as a Tab does, moving the grid's
    // current cell; the grid takes it first, so the cell stays.
    if (dtmCBDay_->hasFocus()) vsfChildren_->setFocus(Qt::OtherFocusReason);
    dtmCBDay_->setVisible(false);
}

void ChildrenGrid::cellEntered(int row, int column, int oldRow, int oldColumn)
{
    if (loading_) return;
    // The old cell is finished before the new one opens, as both share one date field. Going from
    // the birthday in row 0 to the one in row 1 stores row 0 and then shows the field over row 1.
    if (oldColumn == Birthday && editorOpen_) {
        setCell(oldRow, Birthday, editorValueText());
        hideEditor();
        // Runs after setCell, because on a failure it puts the stored birthday back into the cell
        // and that must be the last word.
        if (oldRow >= 0) commitCheck(oldRow, Birthday, cell(oldRow, Birthday));
    }
    if (column == Birthday && row >= 0) showEditorAt(row);
}

void ChildrenGrid::showEditorAt(int row)
{
    // Kept for Esc, and for editorValueText when the field ends up with a date it cannot read.
    savedText_ = cell(row, Birthday);
    dtmCBDay_->setText(savedText_);
    placeEditor();
    editorOpen_ = true;
    dtmCBDay_->setVisible(true);
    dtmCBDay_->raise();
    dtmCBDay_->setFocus(Qt::OtherFocusReason);
}

void ChildrenGrid::placeEditor()
{
    // Goes by the grid's current row, so the field must belong to that row whenever this is
    // called.
    const QModelIndex index = vsfChildren_->model()->index(vsfChildren_->currentRow(), Birthday);
    dtmCBDay_->setGeometry(vsfChildren_->visualRect(index));
}

bool ChildrenGrid::openDateEditor(const QModelIndex& index, QEvent* event)
{
    // False sends the table on to its usual editing. The field opens only over the current row,
    // which is where placeEditor puts it.
    if (index.column() != Birthday || index.row() != vsfChildren_->currentRow()) return false;
    if (!editorOpen_) showEditorAt(index.row());
    // A key that opened the field is its first keystroke.
    if (event && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
        // With the old date selected, the key passed on replaces it: typing 5 on a filled cell
        // starts a new date with 5.
        dtmCBDay_->selectAll();
        const auto* typed = static_cast<QKeyEvent*>(event);
        QKeyEvent key(QEvent::KeyPress, typed->key(), typed->modifiers(), typed->text());
        QApplication::sendEvent(dtmCBDay_, &key);
    }
    return true;
}

bool ChildrenGrid::leaveDateEditor()
{
    const int row = vsfChildren_->currentRow();
    // Also reached when the field is already closed; there is then nothing to store.
    if (!editorOpen_ || row < 0) return true;
    setCell(row, Birthday, editorValueText());
    hideEditor();
    // A birthday that fails its check is reported there and the stored one shown again; the
    // date field itself never holds the focus.
    commitCheck(row, Birthday, cell(row, Birthday));
    return true;
}

// An emptied field means the birthday is to be removed, while a date that cannot be read falls
// back to the text the field opened with.
QString ChildrenGrid::editorValueText() const
{
    if (dtmCBDay_->isEmpty()) return QString();
    return dtmCBDay_->isInvalid() ? savedText_ : dtmCBDay_->text();
}

void ChildrenGrid::commitPendingBirthday()
{
    const int row = vsfChildren_->currentRow();
    if (!editorOpen_ || row < 0) return;
    // Takes the field's text as it stands and not through editorValueText, so a text parseDate
    // cannot read is reported by commitCheck instead of being swapped for the earlier one.
    setCell(row, Birthday, dtmCBDay_->text());
    dtmCBDay_->clear();
    hideEditor();
    commitCheck(row, Birthday, cell(row, Birthday));
}

// Stores one cell and returns whether the value was accepted. Text arrives as a parameter because
// the delegate calls this before the cell is changed; for a birthday the cell already shows the
// new text.
bool ChildrenGrid::commitCheck(int row, int column, const QString& text)
{
    const long guestId = guestIdAt(row);
    HouseholdStore store(cnn_);
    try {
        switch (column) {
        case Title:
            store.setGuestText(guestId, GuestColumn::Title, text.trimmed());
            break;
        case FirstName:
        case LastName: {
            // The rule covers both names together, so the new text is tested along with the other
            // cell. With "Ann" and no last name, clearing "Ann" is refused; with "Ann" and "Lee"
            // it is stored.
            const int other = column == FirstName ? LastName : FirstName;
            if (text.trimmed().isEmpty() && cell(row, other).trimmed().isEmpty()) {
                prompt().message(QStringLiteral("A child must have a first name or a last name."), MsgIcon::Warning);
                emit namesChanged();
                return false;
            }
            store.setGuestText(guestId, column == FirstName ? GuestColumn::First : GuestColumn::Last, text.trimmed());
            break;
        }
        case Suffix:
            store.setGuestText(guestId, GuestColumn::Suffix, text.trimmed());
            break;
        case Birthday: {
            // Blank text leaves the date invalid, and that is what setBirthday receives when a
            // birthday is emptied.
            QDate date;
            if (!text.trimmed().isEmpty()) {
                date = DateField::parseDate(text.trimmed(), dtmCBDay_->displayFormat());
                // Thrown to the catch below, so an unreadable date is reported and undone in the
                // same way as a database error.
                if (!date.isValid()) throw DbError(DbError::Kind::Other, 13, QStringLiteral("Type mismatch"));
            }
            // The age is worked out again only when setBirthday returns true; otherwise the cell
            // keeps the age it shows.
            if (YearlyOccurrences(cnn_).setBirthday(guestId, date)) {
                const int age = YearlyOccurrences::ageInYears(date, Clock::today());
                setCell(row, Age, age < 0 ? QString() : QString::number(age));
            }
            break;
        }
        default:
            // Columns with nothing to store, such as Age, are accepted without sending
            // namesChanged.
            return true;
        }
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        if (column == Birthday) {
            // The cell was already overwritten with the typed text, so the birthday to show again
            // is read from the database. The other columns need no such step, as their cells have
            // not changed yet.
            const auto stored = cnn_.scalar(QStringLiteral("SELECT Birthday FROM GuestNames WHERE GuestID = ?"), {qlonglong(guestId)});
            const QDate d = QDate::fromString(stored.toString(), Qt::ISODate);
            setCell(row, Birthday, d.isValid() ? d.toString(dtmCBDay_->displayFormat()) : QString());
        }
        return false;
    }
    emit namesChanged();
    return true;
}

void ChildrenGrid::addChild()
{
    const BusyCursor busy;
    // Stores a birthday still open in the date field before the current row changes.
    commitPendingBirthday();
    const int last = vsfChildren_->rowCount() - 1;
    // Tests the last row alone, since new children are added at the end. One name of the two is
    // enough.
    if (last >= 0 && cell(last, FirstName).trimmed().isEmpty() && cell(last, LastName).trimmed().isEmpty()) {
        prompt().message(QStringLiteral("You must enter at least a child's first name or last name before you can add another child."),
                         MsgIcon::Warning);
        vsfChildren_->setCurrentCell(last, Title);
        return;
    }
    PersonNames names;
    // The new child starts with the primary's last name if a function for it is set, and otherwise
    // with none.
    names.last = primaryLastName_ ? primaryLastName_().trimmed() : QString();
    const long groupId = groupId_ ? groupId_() : loadedGroup_;
    long guestId = 0;
    try {
        // Added to the database first, because the row needs the new guest id; on failure the grid
        // stays as it was.
        guestId = HouseholdStore(cnn_).addMember(groupId, 2, names, false);
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return;
    }
    // The new child goes to the end, where the user types its names.
    loading_ = true;
    vsfChildren_->setSortingEnabled(false);
    const int row = vsfChildren_->rowCount();
    vsfChildren_->insertRow(row);
    const QString texts[ColumnCount] = {QString::number(groupId), QString::number(guestId), QStringLiteral("2"), QString(),
                                        QString(), names.last, QString(), QString(), QString()};
    for (int c = 0; c < ColumnCount; ++c) setCell(row, c, texts[c]);
    loading_ = false;
    lblDelete_->setEnabled(true);
    emit namesChanged();
    // Esc before a name is typed takes the child back.
    enterNewRow(vsfChildren_, vsfChildren_->model()->index(row, Title), [this, guestId] {
        // Found by guest id, since sorting may have moved the row. It is made current because
        // deleteChild works on the current row.
        for (int r = 0; r < vsfChildren_->rowCount(); ++r) {
            if (guestIdAt(r) != guestId) continue;
            vsfChildren_->setCurrentCell(r, Title);
            deleteChild();
            return;
        }
    });
}

void ChildrenGrid::deleteChild()
{
    const BusyCursor busy;
    const int row = vsfChildren_->currentRow();
    if (row < 0) return;
    try {
        // The database comes first: if the delete fails, the row stays. No confirmation is asked
        // here.
        HouseholdStore(cnn_).deleteMember(guestIdAt(row));
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return;
    }
    hideEditor();
    // Removing the row moves the current cell; without the flag, cellEntered could open the date
    // field over a neighbouring child.
    loading_ = true;
    vsfChildren_->removeRow(row);
    loading_ = false;
    if (vsfChildren_->rowCount() == 0) lblDelete_->setEnabled(false);
    emit namesChanged();
}

bool ChildrenGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dtmCBDay_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int row = vsfChildren_->currentRow();
            if (key == Qt::Key_Escape) {
                // Esc puts back the text the field opened with and stores nothing. Returning true
                // keeps the key from going further, for instance to a dialog that would close on
                // it.
                setCell(row, Birthday, savedText_);
                hideEditor();
                vsfChildren_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter hands over the field's text as it stands. The field is closed before the
                // move to Age, so cellEntered does not store the birthday a second time.
                setCell(row, Birthday, dtmCBDay_->text());
                hideEditor();
                if (row >= 0) commitCheck(row, Birthday, cell(row, Birthday));
                vsfChildren_->setFocus(Qt::OtherFocusReason);
                vsfChildren_->setCurrentCell(row, Age);
                return true;
            }
        }
    } else if (watched == vsfChildren_ && event->type() == QEvent::Resize && editorOpen_) {
        // A new grid size can shift or stretch the Birthday cell, so the field is laid over it
        // again.
        placeEditor();
    } else if (watched == vsfChildren_ && event->type() == QEvent::FocusOut) {
        // Leaving the grid for another control counts as a commit of the current cell.
        QWidget* next = QApplication::focusWidget();
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup menu or a switch to another window is not leaving the grid, and neither is focus
        // passing to a widget inside it, such as a cell editor or the date field.
        if (vsfChildren_->currentRow() >= 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && !(next && vsfChildren_->isAncestorOf(next)))
            emit namesChanged();
    }
    // The events handled above other than Esc and Enter are only observed and still reach their
    // widget.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
