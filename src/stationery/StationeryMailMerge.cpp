/*
 * Shows the recipients of one stationery item in a grid and lets the user tick who is printed.
 * setItem only stores the ids; FillMergeNames then regenerates the rows, queries them and sets the
 * count, so setItem has to come first. The two radio buttons change the attending filter and
 * refill the grid. The two select buttons write the Print mark of the listed rows to the database,
 * after which the grid is read again.
 */
#include "StationeryMailMerge.h"

#include "BusyCursor.h"
#include "CDBConnection.h"
#include "GridLook.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "StationeryRecipients.h"
#include "frmConfigureNames2.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

StationeryMailMerge::StationeryMailMerge(CDBConnection& cnn, QWidget* parent) : QWidget(parent), cnn_(cnn)
{
    showFrame_ = new QGroupBox(QStringLiteral("Show"), this);
    optAll_ = new QRadioButton(QStringLiteral("All"), showFrame_);
    optAttending_ = new QRadioButton(QStringLiteral("Attending"), showFrame_);
    optAll_->setChecked(true);
    // The two choices stand one above the other, so that the page asks for no more width than
    // a 1024-px screen has.
    auto* frameLayout = new QVBoxLayout(showFrame_);
    frameLayout->addWidget(optAll_);
    frameLayout->addWidget(optAttending_);
    selectAllButton_ = new QPushButton(QStringLiteral("Select All"), this);
    deselectAllButton_ = new QPushButton(QStringLiteral("De-select All"), this);
    configureButton_ = new QPushButton(QStringLiteral("Configure Name Format"), this);
    lblCount_ = new QLabel(QStringLiteral("0"), this);
    vsfNames_ = new QTableView(this);
    vsfNames_->setWordWrap(true);

    names_ = new RecordGridModel(cnn_, this);
    // StationeryTextID is the key of the updated table. It is not among the columns set below, yet
    // namesQuery has to keep selecting it, because setAllPrint reads it from each row by name.
    names_->setUpdateTable(QStringLiteral("StationeryText"), {QStringLiteral("StationeryTextID")});
    // The first string of each entry is a column name of namesQuery. FillMergeNames looks up Label
    // and updateCount looks up Print by these names, so a rename has to be made in all these
    // places.
    names_->setColumns({{QStringLiteral("StationeryID"), {}, ValueKind::Int, false, {}, {}, true},
                        {QStringLiteral("PartyGroupID"), {}, ValueKind::Int, false, {}, {}, true},
                        {QStringLiteral("Print"), QStringLiteral("Print"), ValueKind::Bool, true},
                        {QStringLiteral("Lookup"), QStringLiteral("Look Up"), ValueKind::Text, false},
                        {QStringLiteral("Freeze"), QStringLiteral("Freeze"), ValueKind::Bool, true},
                        {QStringLiteral("Label"), QStringLiteral("Name"), ValueKind::Text, true}});
    names_->attach(vsfNames_);

    auto* controls = new QHBoxLayout;
    controls->addWidget(showFrame_);
    controls->addWidget(selectAllButton_);
    controls->addWidget(deselectAllButton_);
    controls->addWidget(configureButton_);
    controls->addWidget(new QLabel(QStringLiteral("# Selected:"), this));
    controls->addWidget(lblCount_);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(vsfNames_, 1);

    // setChecked does not emit clicked, so checking "All" above loads nothing while no item is
    // set. With toggled, one change of choice would also fire for the button being switched off.
    connect(optAll_, &QRadioButton::clicked, this, [this] {
        attendingOnly_ = false;
        FillMergeNames();
    });
    connect(optAttending_, &QRadioButton::clicked, this, [this] {
        attendingOnly_ = true;
        FillMergeNames();
    });
    connect(selectAllButton_, &QPushButton::clicked, this, [this] { setAllPrint(true); });
    connect(deselectAllButton_, &QPushButton::clicked, this, [this] { setAllPrint(false); });
    connect(configureButton_, &QPushButton::clicked, this, &StationeryMailMerge::configureNames);
    connect(names_, &RecordGridModel::cellWritten, this, &StationeryMailMerge::updateCount);
}

// Until the next FillMergeNames the grid keeps the former item's rows and the select buttons act
// on those, while configureNames already uses the new id.
void StationeryMailMerge::setItem(long stationeryId, long partyId, StationeryCategory category)
{
    stationeryId_ = stationeryId;
    partyId_ = partyId;
    category_ = category;
}

// Regeneration comes before the query because the query reads the StationeryText rows. Each step
// has its own try block, so two messages can appear in one call, and the sizing and the count run
// in either case.
void StationeryMailMerge::FillMergeNames()
{
    const BusyCursor busy;
    // A failed regeneration is told, and the grid still lists the rows the item has.
    try {
        StationeryRecipients::regenerate(partyId_, stationeryId_, category_);
    } catch (const DbError& e) {
        reportFailure(e);
    }
    try {
        names_->setQuery(StationeryRecipients::namesQuery(attendingOnly_),
                         StationeryRecipients::namesValues(stationeryId_, partyId_));
    } catch (const DbError& e) {
        reportFailure(e);
    }
    // Every line of a name shows: rows take the wrapped Name text's height.
    GridLook::sizeToText(*vsfNames_, names_->columnIndex(QStringLiteral("Label")), false, 0);
    // The count keeps the room of its most digits, so that a tick moves nothing on the screen.
    lblCount_->setMinimumWidth(lblCount_->fontMetrics().horizontalAdvance(QString::number(names_->recordCount())));
    updateCount();
}

// Only rows listed in the grid change: under "Attending", the rows filtered out keep their marks.
void StationeryMailMerge::setAllPrint(bool print)
{
    const BusyCursor busy;
    QList<long> ids;
    for (int row = 0; row < names_->recordCount(); ++row)
        ids.append(long(names_->value(row, QStringLiteral("StationeryTextID")).toLongLong()));
    // Stays 0 if the failure comes before the first row is tried; otherwise it holds the row's
    // position in the list, counted from 1.
    int failedRow = 0;
    try {
        StationeryRecipients::setPrint(cnn_, ids, print, &failedRow);
    } catch (const DbError& e) {
        prompt().message(StationeryRecipients::selectFailureText(e.code, e.text, failedRow), MsgIcon::Warning);
    }
    // Runs after a failure too, so the grid shows the marks the database holds and not the ones
    // asked for.
    names_->refresh();
    updateCount();
}

// The names are regenerated only when Edit answers true; a false answer or a database error leaves
// the grid as it was.
void StationeryMailMerge::configureNames()
{
    QString description;
    try {
        if (!frmConfigureNames2::Edit(stationeryId_, description, 4, 1, this))
            return;
    } catch (const DbError& e) {
        reportFailure(e);
        return;
    }
    FillMergeNames();
}

void StationeryMailMerge::reportFailure(const DbError& e)
{
    prompt().message(QStringLiteral("An unexpected error has occurred: ") + e.text, MsgIcon::Warning);
}

// Counts in the model's rows, so setAllPrint has to refresh them first. Print values 1, 0, 1 show
// as 2.
void StationeryMailMerge::updateCount()
{
    int marked = 0;
    for (int row = 0; row < names_->recordCount(); ++row)
        if (names_->value(row, QStringLiteral("Print")).toInt() != 0)
            ++marked;
    lblCount_->setText(QString::number(marked));
}

} // namespace tavrin
