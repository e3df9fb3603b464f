#pragma once
#include "StationeryCatalogue.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QGroupBox;

namespace tavrin {

class CDBConnection;
struct DbError;
class RecordGridModel;

// The "Mail Merge" tab: the chosen item's recipients with their Print and Freeze marks.
class StationeryMailMerge : public QWidget {
    Q_OBJECT
public:
    StationeryMailMerge(CDBConnection& cnn, QWidget* parent = nullptr);

    // The item whose names the tab shows; they are loaded at the next FillMergeNames.
    void setItem(long stationeryId, long partyId, StationeryCategory category);
    // Regenerates the item's rows and lists them.
    void FillMergeNames();
    // "An unexpected error has occurred: " and the description: the screen's word for a
    // database failure where a command has no message of its own.
    static void reportFailure(const DbError& e);

    QRadioButton* optAll() const { return optAll_; }
    QRadioButton* optAttending() const { return optAttending_; }
    QGroupBox* showFrame() const { return showFrame_; }
    QPushButton* selectAllButton() const { return selectAllButton_; }
    QPushButton* deselectAllButton() const { return deselectAllButton_; }
    QPushButton* configureButton() const { return configureButton_; }
    QLabel* lblCount() const { return lblCount_; }
    QTableView* vsfNames() const { return vsfNames_; }
    RecordGridModel* names() const { return names_; }

private:
    void setAllPrint(bool print);
    void configureNames();
    void updateCount();

    CDBConnection& cnn_;
    long stationeryId_ = 0;
    long partyId_ = 0;
    StationeryCategory category_ = StationeryCategory::FormsAndLetters;
    bool attendingOnly_ = false;

    QGroupBox* showFrame_ = nullptr;
    QRadioButton* optAll_ = nullptr;
    QRadioButton* optAttending_ = nullptr;
    QPushButton* selectAllButton_ = nullptr;
    QPushButton* deselectAllButton_ = nullptr;
    QPushButton* configureButton_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QTableView* vsfNames_ = nullptr;
    RecordGridModel* names_ = nullptr;
};

} // namespace tavrin
