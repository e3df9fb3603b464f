#pragma once
#include "CDBConnection.h"
#include "Screen.h"
#include "StationeryCatalogue.h"

#include <QTextDocument>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tavrin {

namespace reports { class IReportDocument; }

class PagedView;
class StationeryMailMerge;

// "Stationery": pick a category and its entry, see its items, preview the chosen one at 50 %,
// add, delete and print them. The data rules live in StationeryCatalogue.
class frmStationery : public Screen {
    Q_OBJECT
public:
    explicit frmStationery(QWidget* parent = nullptr);
    ~frmStationery() override;

    void Add() override;
    void Delete() override;
    void PrintStationery() override;

    // The name dialog; tests put a stand-in here.
    std::function<QString(long, long, long, const QString&)> addNameDialog;
    // The designer (modal): item id, type id, mode (0 the item, 1 its type's templates),
    // party text and selection id. Tests put a stand-in here.
    std::function<void(long, long, long, const QString&, long)> editStationery;
    // The report preview (modal) of a sheet already run, with its paper id.
    std::function<void(reports::IReportDocument&, long)> showReport;

    QComboBox* cboEventTypes() const { return cboEventTypes_; }
    QComboBox* cboParties() const { return cboParties_; }
    QLabel* lblParties() const { return lblParties_; }
    QListWidget* lstStationery() const { return lstStationery_; }
    QPushButton* editButton() const { return editButton_; }
    QPushButton* selectTemplateButton() const { return selectTemplateButton_; }
    QTabWidget* tabPreview() const { return tabPreview_; }
    PagedView* preview() const { return preview_; }
    StationeryMailMerge* mailMerge() const { return mailMerge_; }
    const QTextDocument& document() const { return *document_; }
    bool HasMergeFields() const;
    long selectionId() const { return selectionId_; }
    StationeryCategory category() const { return category_; }

private:
    // Runs a command that has no message of its own, reporting a database failure.
    void guarded(const std::function<void()>& work);
    void categoryChanged();
    void partyChanged();
    void FillStationeryList();
    void itemChanged();
    void showCurrentItem();
    void showItem(long stationeryId);
    void openDesigner(long editMode);
    void setItemControlsEnabled(bool on);
    void setMailMergeOffered(bool on);
    void tabChanged(int index);
    long currentItemId() const;

    CDBConnection cnn_;
    StationeryCategory category_ = StationeryCategory::FormsAndLetters;
    long selectionId_ = 0;
    long currentTypeId_ = 0;
    QList<StationeryCatalogue::Item> items_;
    std::unique_ptr<QTextDocument> document_;

    QComboBox* cboEventTypes_ = nullptr;
    QLabel* lblParties_ = nullptr;
    QComboBox* cboParties_ = nullptr;
    QListWidget* lstStationery_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* selectTemplateButton_ = nullptr;
    QTabWidget* tabPreview_ = nullptr;
    PagedView* preview_ = nullptr;
    StationeryMailMerge* mailMerge_ = nullptr;
    long namesItemId_ = 0;   // the item whose names the tab holds
};

} // namespace tavrin
