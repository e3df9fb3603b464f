/*
 * Edits a party's time line in a five-column grid, writing a cell to the session as soon as it
 * changes. A cell holds its value in stored form and the value last written beside the text it
 * shows; itemEdited compares the two, writes the difference, and puts the old value back when the
 * write fails. Times go through TimeDelegate, the other columns through the default editor. The
 * two time formats should be set before open() fills the grid, and open() must run before the
 * buttons are used, since it creates the session.
 */
#include "frmTimeLine.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "GridDelegates.h"
#include "NewRow.h"
#include "OpenURL.h"
#include "Prompt.h"
#include "TimeField.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

namespace tavrin {

namespace {

// The order matches the headers and widths in the constructor and the list of cells in appendRow;
// a change here has to be made in all of them.
enum Column { OrderColumn, TimeColumn, EventColumn, SongColumn, SungByColumn };
constexpr int kMusicId = Qt::UserRole;
constexpr int kValue = Qt::UserRole + 1;       // the cell's value in stored form
constexpr int kCommitted = Qt::UserRole + 2;   // the value last written to the database

// The text form of a time in kValue and kCommitted, such as 14:30:00, whatever format the grid
// shows.
const QString kStoredTime = QStringLiteral("HH:mm:ss");

// The Event Time cell is edited in a time field over the cell; an empty field is no time.
class TimeDelegate : public QStyledItemDelegate {
public:
    TimeDelegate(frmTimeLine* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* field = new TimeField(parent);
        field->setObjectName(QStringLiteral("dtmTime"));
        // Asked of the dialog when the editor opens, so a format set later applies to the next
        // edit.
        field->setDisplayFormat(dialog_->timeFormat());
        return field;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The field is filled from the stored form and not from the shown text, which the grid's
        // format may have shortened.
        static_cast<TimeField*>(editor)->setValue(index.data(kValue));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* field = static_cast<TimeField*>(editor);
        // A time the field cannot read leaves the cell untouched, so nothing is sent to the
        // session.
        if (field->isInvalid()) return;
        // The value goes last: its change is what the dialog stores, or refuses. (Changing the
        // cell's text puts the cell's old value back into the still open field.)
        const QVariant value = field->value();
        // Both calls raise itemChanged. At the first one kValue still holds the old time, so
        // itemEdited finds no difference and returns; the second brings the new time and causes
        // the write.
        model->setData(index, showTime(value, dialog_->gridTimeFormat()), Qt::DisplayRole);
        model->setData(index, value, kValue);
    }

    static QString showTime(const QVariant& stored, const QString& format)
    {
        // With the format "HH:mm", the stored 14:30:00 is shown as 14:30. A null value is shown as
        // an empty cell.
        return stored.isNull() ? QString() : QTime::fromString(stored.toString(), kStoredTime).toString(format);
    }

private:
    frmTimeLine* dialog_;
};

// Tells three cases apart: blank text gives a null value with ok true, " 12 " gives 12, and "12a"
// gives a null value with ok false. A caller must look at ok before taking null for "no order".
QVariant orderValue(const QString& text, bool* ok)
{
    *ok = true;
    if (text.trimmed().isEmpty()) return QVariant();
    const qlonglong n = text.trimmed().toLongLong(ok);
    return *ok ? QVariant(n) : QVariant();
}

} // namespace

frmTimeLine::frmTimeLine(QWidget* parent) : EditorDialog(parent)
{
    setObjectName(QStringLiteral("frmTimeLine"));
    setSizeGripEnabled(true);
    grid_->setObjectName(QStringLiteral("grdTimeLine"));
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Event Order"), QStringLiteral("Event Time"),
                                      QStringLiteral("Event Description"), QStringLiteral("Accompanying Song"),
                                      QStringLiteral("Sung By")});
    // An inch has 1440 twips, so at 96 dots per inch 960 twips become 64 pixels and 1785 become
    // 119. Multiplying before dividing matters, as 960 / 1440 alone would be 0 in whole numbers.
    const int widths[5] = {960, 960, 1785, 1905, 960};   // twips
    int total = 0;
    for (int c = 0; c < 5; ++c) {
        // The laid-out width, or the header's caption where that needs more.
        grid_->setColumnWidth(c, qMax(widths[c] * logicalDpiX() / 1440, grid_->horizontalHeader()->sectionSizeHint(c)));
        total += grid_->columnWidth(c);
    }
    resize(total + 80, 360);
    // The dialog is the delegate's parent and so destroys it; the grid itself takes no ownership.
    grid_->setItemDelegateForColumn(TimeColumn, new TimeDelegate(this));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    squareRowHeader();

    QToolButton* add = addButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"), QStyle::SP_FileDialogNewFolder);
    cmdDelete_ = addButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), QStyle::SP_TrashIcon);
    QToolButton* ok = addButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
    QToolButton* cancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    QToolButton* help = addButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), QStyle::SP_DialogHelpButton);
    connect(add, &QToolButton::clicked, this, &frmTimeLine::cmdAdd_Click);
    connect(cmdDelete_, &QToolButton::clicked, this, &frmTimeLine::cmdDelete_Click);
    connect(ok, &QToolButton::clicked, this, &frmTimeLine::cmdOK_Click);
    connect(cancel, &QToolButton::clicked, this, &frmTimeLine::reject);
    connect(help, &QToolButton::clicked, this, &frmTimeLine::cmdHelp_Click);
    // Connected before any row exists. Loading stays silent because appendRow blocks the grid's
    // signals.
    connect(grid_, &QTableWidget::itemChanged, this, &frmTimeLine::itemEdited);
}

frmTimeLine::~frmTimeLine() = default;

void frmTimeLine::Edit(long lngPartyID, const QString& strPartyName, CDBConnection& cnnDB)
{
    // open() catches nothing itself, so a DbError thrown there passes to the caller and the dialog
    // is not shown.
    open(lngPartyID, strPartyName, cnnDB);
    exec();
}

// Rows are added to what the grid already holds, so this expects a dialog that has not been opened
// before.
void frmTimeLine::open(long lngPartyID, const QString& strPartyName, CDBConnection& cnnDB)
{
    const BusyCursor busy;
    session_ = std::make_unique<TimeLineSession>(cnnDB, lngPartyID);
    for (const TimeLineSession::Entry& e : session_->entries()) appendRow(e);
    cmdDelete_->setEnabled(grid_->rowCount() > 0);
    setWindowTitle(QStringLiteral("Time Line for ") + strPartyName);
}

void frmTimeLine::appendRow(const TimeLineSession::Entry& entry)
{
    const QSignalBlocker block(grid_);
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    const QVariant order = entry.eventOrder ? QVariant(qlonglong(*entry.eventOrder)) : QVariant();
    const QVariant time = entry.eventTime ? QVariant(entry.eventTime->toString(kStoredTime)) : QVariant();
    // Pairs the stored value with the text to show: an order of 3 gives 3 and "3", a missing one
    // gives null and an empty text.
    const QList<QPair<QVariant, QString>> cells{{order, order.isNull() ? QString() : order.toString()},
                                                {time, TimeDelegate::showTime(time, gridTimeFormat_)},
                                                {entry.event, entry.event},
                                                {entry.song, entry.song},
                                                {entry.sungBy, entry.sungBy}};
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c].second);
        item->setData(kMusicId, qlonglong(entry.musicId));
        item->setData(kValue, cells[c].first);
        // Value and committed value start out equal, so a freshly loaded cell counts as unchanged.
        item->setData(kCommitted, cells[c].first);
        grid_->setItem(row, c, item);
    }
}

void frmTimeLine::itemEdited(QTableWidgetItem* item)
{
    const int column = item->column();
    // A time is taken from kValue, because the shown text depends on the grid's format; the other
    // columns are read from their text.
    QVariant value = column == TimeColumn ? item->data(kValue) : QVariant(item->text());
    if (column == OrderColumn) {
        bool ok = false;
        value = orderValue(item->text(), &ok);
        if (!ok) {
            // An order that is not a whole number is replaced by the last written one without a
            // message. Signals are blocked so that this does not call itemEdited again.
            const QSignalBlocker block(grid_);
            const QVariant committed = item->data(kCommitted);
            item->setText(committed.isNull() ? QString() : committed.toString());
            return;
        }
    }
    // A cell counts as unchanged only when both values are equal and agree on being null. The
    // itemChanged raised by a time's display text also ends here.
    if (value == item->data(kCommitted) && value.isNull() == item->data(kCommitted).isNull()) return;
    const long musicId = long(item->data(kMusicId).toLongLong());
    try {
        switch (column) {
        // An emptied order is passed as nullopt, which keeps "no order" apart from 0.
        case OrderColumn: session_->setOrder(musicId, value.isNull() ? std::nullopt : std::optional<long>(long(value.toLongLong()))); break;
        case TimeColumn: {
            const QTime t = QTime::fromString(value.toString(), kStoredTime);
            session_->setTime(musicId, value.isNull() ? std::nullopt : std::optional<QTime>(t));
            break;
        }
        case EventColumn: session_->setText(musicId, TimeLineSession::Text::Event, value.toString()); break;
        case SongColumn: session_->setText(musicId, TimeLineSession::Text::Song, value.toString()); break;
        default: session_->setText(musicId, TimeLineSession::Text::SungBy, value.toString()); break;
        }
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
        const QVariant committed = item->data(kCommitted);
        const bool time = column == TimeColumn;
        // The refused time is formatted as the time field shows it, the stored one as the grid
        // shows it, because one is for the editor and the other for the cell.
        const QString typed = time ? TimeDelegate::showTime(value, timeFormat()) : item->text();
        const QString stored = time ? TimeDelegate::showTime(committed, gridTimeFormat_) : committed.toString();
        {
            // kValue still holds the refused time. It is reset before refuseEdit, and silently, so
            // that a later change signal from this cell does not send the refused time again.
            const QSignalBlocker block(grid_);
            item->setData(kValue, committed);
        }
        refuseEdit(item, stored, typed);
        return;
    }
    // Both setData calls would raise itemChanged; the block holds until the method returns.
    const QSignalBlocker block(grid_);
    item->setData(kCommitted, value);
    item->setData(kValue, value);
    setChanged();
}

void frmTimeLine::makeCurrent(int row)
{
    // Keeps the user's column when the row changes, or takes the first column when there is no
    // current cell.
    const int column = qMax(grid_->currentColumn(), 0);
    grid_->setCurrentCell(row, column);
    if (row >= 0) grid_->editItem(grid_->item(row, column));
}

void frmTimeLine::cmdAdd_Click()
{
    try {
        // The session adds the entry first, so a failure leaves the grid without a stray row.
        appendRow(session_->addEntry());
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
        return;
    }
    const bool changedBefore = changed();
    cmdDelete_->setEnabled(true);
    setChanged();
    // What the user types next fills the new entry from its first cell; Esc before then takes it back.
    const int row = grid_->rowCount() - 1;
    enterNewRow(grid_, grid_->model()->index(row, OrderColumn), [this, row, changedBefore] {
        // cmdDelete_Click works on the current row, so the entry is taken back only while the new
        // row is still the current one. The changed state is restored afterwards because the
        // delete sets it.
        if (grid_->currentRow() != row) return;
        cmdDelete_Click();
        setChanged(changedBefore);
    });
}

void frmTimeLine::cmdDelete_Click()
{
    const int row = grid_->currentRow();
    if (row < 0) return;
    try {
        session_->deleteEntry(long(grid_->item(row, 0)->data(kMusicId).toLongLong()));
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error: %1 - %2").arg(e.text).arg(e.code), MsgIcon::Critical);
        return;
    }
    // Counted before the removal. Of four entries, deleting row 1 leaves row 1 current with the
    // entry that followed, and deleting row 3 moves to row 2.
    const int count = grid_->rowCount();
    {
        const QSignalBlocker block(grid_);
        grid_->removeRow(row);
    }
    // The entry that followed takes the place; at the end the new last entry does.
    if (count <= 1) grid_->setCurrentCell(-1, -1);
    else makeCurrent(row == count - 1 ? row - 1 : row);
    cmdDelete_->setEnabled(grid_->rowCount() > 0);
    setChanged();
}

void frmTimeLine::cmdOK_Click()
{
    // Takes in a cell still being edited; if it is refused, nothing is committed and the dialog
    // stays open.
    if (!finishEditing()) return;
    try {
        session_->commit();
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmTimeLine.OK: ") + e.text, MsgIcon::Critical);
        return;
    }
    accept();
}

void frmTimeLine::cmdHelp_Click()
{
    // The help file name is used as a folder here, with the page's file name appended to it.
    openInBrowser(QUrl::fromLocalFile(AppContext::current().HelpFileName() + QStringLiteral("/1014.html")));
}

void frmTimeLine::rollBack()
{
    // There is no session until open() has run, and then there is nothing to undo.
    if (session_) session_->rollback();
}

} // namespace tavrin
