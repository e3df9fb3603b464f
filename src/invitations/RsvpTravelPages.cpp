/*
 * Builds the travel, hotel and note pages for one household and keeps them in step with the
 * database. Each control registers a callback that runs when it is left and writes its field
 * through store, which uses the household set by showHousehold. The five value boxes sit in one
 * array whose order matters throughout: arrival location and carrier, departure location and
 * carrier, then hotel. The hotel rooms go another way, through a record grid model that bindRooms
 * sets up once and then points at each household in turn.
 */
#include "RsvpTravelPages.h"
#include "NewRow.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "GridDelegates.h"
#include "GridLook.h"
#include "ListHelpers.h"
#include "RecordGridModel.h"
#include "ReportFailure.h"
#include "SaveOnLeave.h"
#include "TimeField.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

namespace {
using Field = TravelStore::Field;
constexpr int kCarrierNoLength = 15;
} // namespace

// The pages are found by index, so the tab widget must already hold travel, hotel and notes in
// that order. bindRooms comes last because it attaches its model to the table that buildHotelPage
// creates.
RsvpTravelPages::RsvpTravelPages(QTabWidget* pages, CDBConnection& cnn, QObject* parent)
    : QObject(parent), cnn_(cnn), store_(cnn)
{
    buildTravelPage(pages->widget(0));
    buildHotelPage(pages->widget(1));
    buildNotePage(pages->widget(2));
    bindRooms();
}

void RsvpTravelPages::setTimeFormat(const QString& qtPattern)
{
    for (TimeField* time : arriveDepartTime_) time->setDisplayFormat(qtPattern);
}

// Makes an editable box that accepts values outside its list. NoInsert stops Qt from adding typed
// text by itself; the callback does so once the value is stored, which keeps a failed value out of
// the lists.
QComboBox* RsvpTravelPages::valueBox(const QString& name, Field field)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    installTypeAhead(box);
    SaveOnLeave::instance().add(box, [this, box, field] {
        const QString text = box->currentText().trimmed();
        if (!store(field, text)) return true;   // reported; the user may go on
        // Shows the trimmed text, so the box matches what was stored.
        box->setEditText(text);
        // Locations and carriers share their lists between arrival and departure.
        const int index = int(std::find(cboTravel_.begin(), cboTravel_.end(), box) - cboTravel_.begin());
        // The position is looked up when the box is left, because the box enters cboTravel_ only
        // after valueBox has returned it. The hotel box, index 4, shares its list with no other.
        if (index == 4) ComboAddUnique(box, text);
        else {
            // The remainder picks the kind, 0 for locations and 1 for carriers. Leaving the
            // departure carrier, index 3, gives 1, so the text is added to boxes 1 and 3.
            ComboAddUnique(cboTravel_[index % 2], text);
            ComboAddUnique(cboTravel_[index % 2 + 2], text);
        }
        return true;
    });
    return box;
}

// The callback answers true even when store fails: the failure has been reported, and the user is
// not held in the field. The message passed along depends on whether the field takes a time or a
// date.
void RsvpTravelPages::dateField(FieldEdit* field, Field column, bool isTime)
{
    SaveOnLeave::instance().addField(field, [this, column](const QVariant& value) { store(column, value); return true; },
                                     isTime ? invalidTimeMessage() : invalidDateMessage());
}

QPlainTextEdit* RsvpTravelPages::noteBox(const QString& name, Field field)
{
    auto* box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SaveOnLeave::instance().add(box, [this, box, field] {
        // An untouched note is not written. The flag is cleared only after a successful store, so
        // a note that failed to save is tried again the next time the box is left.
        if (!box->document()->isModified()) return true;
        if (store(field, box->toPlainText())) box->document()->setModified(false);
        return true;
    });
    return box;
}

void RsvpTravelPages::buildTravelPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    // In all these arrays index 0 is arrival and 1 is departure; a new pair must keep that order,
    // since one loop builds both sides.
    const QString sides[2] = {QStringLiteral("Arrival"), QStringLiteral("Departure")};
    const Field dates[2] = {Field::ADate, Field::DDate}, times[2] = {Field::ATime, Field::DTime};
    const Field places[2] = {Field::ALocation, Field::DLocation}, carriers[2] = {Field::ACarrier, Field::DCarrier};
    const Field numbers[2] = {Field::ACarrierNo, Field::DCarrierNo}, ticks[2] = {Field::Pickup, Field::DropOff};
    const QString tickCaptions[2] = {QStringLiteral("Requires Pickup?"), QStringLiteral("Requires Drop off?")};
    for (int side = 0; side < 2; ++side) {
        auto* frame = new QGroupBox(sides[side], page);
        auto* form = new QFormLayout(frame);
        arriveDepartDate_[side] = new DateField(frame);
        arriveDepartDate_[side]->setObjectName(side == 0 ? QStringLiteral("dtmADate") : QStringLiteral("dtmDDate"));
        dateField(arriveDepartDate_[side], dates[side], false);
        arriveDepartTime_[side] = new TimeField(frame);
        arriveDepartTime_[side]->setObjectName(side == 0 ? QStringLiteral("dtmATime") : QStringLiteral("dtmDTime"));
        dateField(arriveDepartTime_[side], times[side], true);
        chkTravel_[side] = new QCheckBox(tickCaptions[side], frame);
        chkTravel_[side]->setObjectName(QStringLiteral("chkTravel%1").arg(side));
        // The control and its field are copied into locals for the callback to capture by value,
        // because it runs long after side and the arrays are gone.
        QCheckBox* tick = chkTravel_[side];
        const Field tickField = ticks[side];
        // Stored when the box is left, as every field here.
        SaveOnLeave::instance().add(tick, [this, tick, tickField] { store(tickField, tick->isChecked() ? 1 : 0); return true; });
        // Each side takes two neighbouring places: arrival fills 0 and 1, departure 2 and 3. The
        // callback in valueBox, fillValueLists and showHousehold all count on this layout.
        cboTravel_[side * 2] = valueBox(QStringLiteral("cboTravel%1").arg(side * 2), places[side]);
        cboTravel_[side * 2 + 1] = valueBox(QStringLiteral("cboTravel%1").arg(side * 2 + 1), carriers[side]);
        txtCarrierNo_[side] = new QLineEdit(frame);
        txtCarrierNo_[side]->setObjectName(QStringLiteral("txtCarrierNo%1").arg(side));
        txtCarrierNo_[side]->setMaxLength(kCarrierNoLength);
        QLineEdit* number = txtCarrierNo_[side];
        const Field numberField = numbers[side];
        SaveOnLeave::instance().addEdit(number, [this, number, numberField] { store(numberField, number->text()); return true; });
        form->addRow(QStringLiteral("Date:"), arriveDepartDate_[side]);
        form->addRow(QStringLiteral("Time:"), arriveDepartTime_[side]);
        form->addRow(QString(), chkTravel_[side]);
        form->addRow(QStringLiteral("Location:"), cboTravel_[side * 2]);
        form->addRow(QStringLiteral("Carrier:"), cboTravel_[side * 2 + 1]);
        form->addRow(QStringLiteral("Carrier #:"), txtCarrierNo_[side]);
        row->addWidget(frame);
    }
}

void RsvpTravelPages::buildHotelPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    // Index 4 is the one place the travel page leaves free, and the other methods treat it as the
    // hotel.
    cboTravel_[4] = valueBox(QStringLiteral("cboTravel4"), Field::Hotel);
    form->addRow(QStringLiteral("Hotel:"), cboTravel_[4]);
    const Field checks[2] = {Field::CheckInDate, Field::CheckOutDate};
    const QString captions[2] = {QStringLiteral("Check-in Date:"), QStringLiteral("Check-out Date:")};
    for (int i = 0; i < 2; ++i) {
        dtmCheckInOut_[i] = new DateField(page);
        dtmCheckInOut_[i]->setObjectName(QStringLiteral("dtmCheckInOut%1").arg(i));
        dateField(dtmCheckInOut_[i], checks[i], false);
        form->addRow(captions[i], dtmCheckInOut_[i]);
    }
    column->addLayout(form);
    vsfRooms_ = new QTableView(page);
    vsfRooms_->setObjectName(QStringLiteral("vsfRooms"));
    vsfRooms_->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfRooms_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Room for four rooms under the headings, whatever the notes box and the screen leave.
    GridLook::keepRowsInSight(*vsfRooms_, 4);
    // The stretch factor of 1 gives the spare height of the page to the rooms table.
    column->addWidget(vsfRooms_, 1);
    auto* buttons = new QHBoxLayout;
    addRoomButton_ = new QPushButton(QStringLiteral("Add Room"), page);
    addRoomButton_->setObjectName(QStringLiteral("cmdRooms0"));
    deleteRoomButton_ = new QPushButton(QStringLiteral("Delete Room"), page);
    deleteRoomButton_->setObjectName(QStringLiteral("cmdRooms1"));
    connect(addRoomButton_, &QPushButton::clicked, this, &RsvpTravelPages::addRoom);
    connect(deleteRoomButton_, &QPushButton::clicked, this, &RsvpTravelPages::deleteRoom);
    buttons->addWidget(addRoomButton_);
    buttons->addWidget(deleteRoomButton_);
    buttons->addStretch();
    column->addLayout(buttons);
    auto* notes = new QFormLayout;
    txtRSVPInfo_[0] = noteBox(QStringLiteral("txtRSVPInfo0"), Field::AccNote);
    // The notes scroll within a few lines; the rooms grid keeps the rest of the page.
    txtRSVPInfo_[0]->setMaximumHeight(txtRSVPInfo_[0]->fontMetrics().lineSpacing() * 4 + 2 * txtRSVPInfo_[0]->frameWidth() + 8);
    notes->addRow(QStringLiteral("Hotel Notes:"), txtRSVPInfo_[0]);
    column->addLayout(notes);
}

void RsvpTravelPages::buildNotePage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    txtRSVPInfo_[1] = noteBox(QStringLiteral("txtRSVPInfo1"), Field::RSVPNote);
    // Replaces the permanent scroll bar that noteBox sets, as this note has the whole page to
    // itself.
    txtRSVPInfo_[1]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(txtRSVPInfo_[1]);
}

// False means that nothing was stored, either because no household is shown (id 0), which passes
// without a message, or because of a database failure, which is reported here. Callers use the
// answer only to decide on follow-up work, not to keep the user in the field.
bool RsvpTravelPages::store(Field field, const QVariant& value)
{
    if (!partyGroupId_) return false;
    return reportFailure(QStringLiteral("Travel_Validate"), [&] { store_.store(partyGroupId_, field, value); });
}

void RsvpTravelPages::fillValueLists()
{
    reportFailure(QStringLiteral("FillValueLists"), [this] {
        // All three lists are read before any box is cleared, so a failed read leaves the boxes as
        // they were.
        const QStringList lists[3] = {store_.locations(), store_.carriers(), store_.hotels()};
        for (int i = 0; i < 5; ++i) {
            const QSignalBlocker quiet(cboTravel_[i]);
            // Clearing an editable box also empties its text, so the shown value is kept and put
            // back, even if it is not in the new list.
            const QString shown = cboTravel_[i]->currentText();
            cboTravel_[i]->clear();
            // Boxes 0 and 2 get the locations, 1 and 3 the carriers, and 4 the hotels.
            cboTravel_[i]->addItems(lists[i == 4 ? 2 : i % 2]);
            cboTravel_[i]->setEditText(shown);
        }
    });
}

void RsvpTravelPages::showHousehold(long partyGroupId)
{
    // From here on store writes to this household, so edits meant for the previous one must have
    // been stored before the call.
    partyGroupId_ = partyGroupId;
    reportFailure(QStringLiteral("LoadDetails"), [this] {
        const std::optional<QSqlRecord> row = store_.details(partyGroupId_);
        // Ends only this block; the rooms are still bound below.
        if (!row) return;
        const auto text = [&](const char* name) { return row->value(QLatin1String(name)).toString(); };
        arriveDepartDate_[0]->setValue(row->value("ADate"));
        arriveDepartDate_[1]->setValue(row->value("DDate"));
        arriveDepartTime_[0]->setValue(row->value("ATime"));
        arriveDepartTime_[1]->setValue(row->value("DTime"));
        dtmCheckInOut_[0]->setValue(row->value("CheckInDate"));
        dtmCheckInOut_[1]->setValue(row->value("CheckOutDate"));
        // The names follow the order of cboTravel_, so moving one would show its value in the
        // wrong box.
        const char* boxes[5] = {"ALocation", "ACarrier", "DLocation", "DCarrier", "Hotel"};
        for (int i = 0; i < 5; ++i) cboTravel_[i]->setEditText(text(boxes[i]));
        txtCarrierNo_[0]->setText(text("ACarrierNo"));
        txtCarrierNo_[1]->setText(text("DCarrierNo"));
        for (QLineEdit* number : txtCarrierNo_) number->setModified(false);
        // A NULL reads as 0, so a tick never stored shows as unticked.
        chkTravel_[0]->setChecked(row->value("Pickup").toLongLong() != 0);
        chkTravel_[1]->setChecked(row->value("DropOff").toLongLong() != 0);
        txtRSVPInfo_[0]->setPlainText(text("AccNote"));
        txtRSVPInfo_[1]->setPlainText(text("RSVPNote"));
        // Loaded text counts as unedited, so leaving a note without typing writes nothing.
        for (QPlainTextEdit* note : txtRSVPInfo_) note->document()->setModified(false);
    });
    bindRooms();
}

// The first call, from the constructor, creates the model, describes its columns and attaches it
// to the table with household 0 as a placeholder. Later calls only run the query again for the
// current household and adjust the view.
void RsvpTravelPages::bindRooms()
{
    if (!rooms_) {
        rooms_ = new RecordGridModel(cnn_, this);
        rooms_->setUpdateTable(QStringLiteral("HotelRooms"), {QStringLiteral("HotelRoomID")});
        rooms_->setErrorPlace(QStringLiteral("vsfRooms"));
        // Hidden from the user but needed in the query: addRoom and deleteRoom read the room's id
        // from this column, and it is the key for updates.
        GridColumn id{QStringLiteral("HotelRoomID")};
        id.hidden = true;
        GridColumn group{QStringLiteral("PartyGroupID")};
        group.hidden = true;
        GridColumn type{QStringLiteral("RoomType"), QStringLiteral("Room Type"), ValueKind::Choice, true};
        // Text and value are the same, so the room type is stored as the words the user sees.
        for (const QString& t : TravelStore::roomTypes()) type.choices.append({t, t});
        // Any other type is kept as typed.
        type.typed = [](const QString& typed) { return std::optional<QVariant>(typed.trimmed()); };
        GridColumn nights{QStringLiteral("NumNights"), QStringLiteral("# Nights"), ValueKind::Int, true};
        GridColumn smoking{QStringLiteral("NonSmoking"), QStringLiteral("Non Smoking?"), ValueKind::Bool, true};
        rooms_->setColumns({id, group, type, nights, smoking});
        rooms_->setQuery(TravelStore::roomsSql(), {qlonglong(0)});
        rooms_->attach(vsfRooms_);
        return;
    }
    reportFailure(QStringLiteral("BindRooms"), [this] { rooms_->setQuery(TravelStore::roomsSql(), {qlonglong(partyGroupId_)}); });
    // Makes the row header as wide as the column header is high, which leaves a square corner.
    vsfRooms_->verticalHeader()->setFixedWidth(vsfRooms_->horizontalHeader()->sizeHint().height());
    vsfRooms_->resizeColumnsToContents();
    // Starts on the first room's type; a household without rooms gets no current cell.
    if (rooms_->recordCount() > 0) vsfRooms_->setCurrentIndex(rooms_->index(0, rooms_->columnIndex(QStringLiteral("RoomType"))));
}

// Called before rooms are added or deleted, so that a cell still being edited is finished before
// refresh reads the rows again.
void RsvpTravelPages::commitRoomEditor() { commitOpenEditor(vsfRooms_); }

void RsvpTravelPages::addRoom()
{
    if (!partyGroupId_) return;
    commitRoomEditor();
    if (!reportFailure(QStringLiteral("cmdRooms_Click"), [this] {
            store_.addRoom(partyGroupId_);
            rooms_->refresh();
        }))
        return;
    deleteRoomButton_->setEnabled(true);
    // Esc before the room is described takes it back.
    const int row = rooms_->recordCount() - 1;
    // The new room is taken to be the last row after the refresh, so this depends on the order
    // that roomsSql returns. The id is kept rather than the row number, because a later refresh
    // may move the rows.
    const long added = long(rooms_->value(row, QStringLiteral("HotelRoomID")).toLongLong());
    enterNewRow(vsfRooms_, rooms_->index(row, rooms_->columnIndex(QStringLiteral("RoomType"))), [this, added] {
        reportFailure(QStringLiteral("cmdRooms_Click"), [&] {
            store_.deleteRoom(added);
            rooms_->refresh();
        });
        // Taking back the only room leaves the table empty, and then there is nothing to delete.
        deleteRoomButton_->setEnabled(rooms_->recordCount() > 0);
    });
}

void RsvpTravelPages::deleteRoom()
{
    if (rooms_->recordCount() == 0) return;
    commitRoomEditor();
    // Without a current cell the row is -1, which max turns into 0, so the first room is deleted.
    // The check above guarantees that there is one.
    const int row = std::max(0, vsfRooms_->currentIndex().row());
    if (!reportFailure(QStringLiteral("cmdRooms_Click"), [&] {
            store_.deleteRoom(long(rooms_->value(row, QStringLiteral("HotelRoomID")).toLongLong()));
            rooms_->refresh();
        }))
        return;
    // After a deletion the last remaining room becomes current, wherever the deleted one stood:
    // removing the first of three rooms selects row 1.
    if (rooms_->recordCount() == 0) deleteRoomButton_->setEnabled(false);
    else vsfRooms_->setCurrentIndex(rooms_->index(rooms_->recordCount() - 1, rooms_->columnIndex(QStringLiteral("RoomType"))));
}

} // namespace tavrin
