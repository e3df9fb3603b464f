#pragma once
#include "TravelStore.h"

#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tavrin {

class CDBConnection;
class DateField;
class FieldEdit;
class RecordGridModel;
class TimeField;

// The RSVP screen's pages "&Travel Info.", "H&otel" and "RS&VP Note": one household's arrival,
// departure, hotel, rooms and notes. Each field is stored when it is left.
class RsvpTravelPages : public QObject {
    Q_OBJECT
public:
    RsvpTravelPages(QTabWidget* pages, CDBConnection& cnn, QObject* parent = nullptr);

    void setTimeFormat(const QString& qtPattern);
    // Reads the places, carriers and hotels used so far into the boxes.
    void fillValueLists();
    // Shows the household's details and rooms; with 0 the fields keep what they showed and
    // the rooms grid is emptied.
    void showHousehold(long partyGroupId);
    // Commits a rooms cell still being edited.
    void commitRoomEditor();

    void addRoom();
    void deleteRoom();

private:
    void buildTravelPage(QWidget* page);
    void buildHotelPage(QWidget* page);
    void buildNotePage(QWidget* page);
    QComboBox* valueBox(const QString& name, TravelStore::Field field);
    void dateField(FieldEdit* field, TravelStore::Field column, bool isTime);
    QPlainTextEdit* noteBox(const QString& name, TravelStore::Field field);
    bool store(TravelStore::Field field, const QVariant& value);
    void bindRooms();

    CDBConnection& cnn_;
    TravelStore store_;
    long partyGroupId_ = 0;

    std::array<QComboBox*, 5> cboTravel_{};    // arrival location, carrier, departure location, carrier, hotel
    std::array<QCheckBox*, 2> chkTravel_{};    // pickup, drop-off
    std::array<QLineEdit*, 2> txtCarrierNo_{};
    std::array<DateField*, 2> arriveDepartDate_{};
    std::array<TimeField*, 2> arriveDepartTime_{};
    std::array<DateField*, 2> dtmCheckInOut_{};
    std::array<QPlainTextEdit*, 2> txtRSVPInfo_{};   // hotel notes, reply note
    QTableView* vsfRooms_ = nullptr;
    RecordGridModel* rooms_ = nullptr;
    QPushButton* addRoomButton_ = nullptr;
    QPushButton* deleteRoomButton_ = nullptr;
};

} // namespace tavrin
