/*
 * Builds a modal dialog around one grid of event types, in which only the tick column can be
 * written. The constructor does nearly all the work: it lays out the widgets, sets up a
 * RecordGridModel on the dialog's own connection, runs the query and attaches the model to the
 * grid.
 */
#include "frmIncludeOptions.h"

#include "AppContext.h"
#include "DbError.h"
#include "GridDelegates.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "WholeTitle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

frmIncludeOptions::frmIncludeOptions(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calendar Include Event Type Options"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    keepTitleWhole(this);
    grdInclude = new QTableView(this);
    grdInclude->verticalHeader()->hide();
    cmdButton = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton->setDefault(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(grdInclude, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton);
    buttons->addStretch();
    outer->addLayout(buttons);
    // An open cell editor is committed first, so that a change still in it reaches the model
    // before accept() ends the dialog.
    connect(cmdButton, &QPushButton::clicked, this, [this] {
        commitOpenEditor(grdInclude);
        accept();
    });

    AppContext& ctx = AppContext::current();
    model_ = std::make_unique<RecordGridModel>(cnn_);
    // EventTypeID is the key that finds the row to update, so the query has to select it although
    // its column is hidden.
    model_->setUpdateTable(QStringLiteral("EventTypes"), {QStringLiteral("EventTypeID")});
    model_->setErrorPlace(QStringLiteral("frmIncludeOptions"));
    GridColumn id{QStringLiteral("EventTypeID")};
    id.hidden = true;
    GridColumn tick{QStringLiteral("IncludeOnCalendar"), QStringLiteral("Include"), ValueKind::Bool, true};
    GridColumn name{QStringLiteral("EventType"), QStringLiteral("Event Type")};
    model_->setColumns({id, tick, name});
    try {
        model_->setQuery(QStringLiteral("SELECT EventTypeID, IncludeOnCalendar, EventType FROM EventTypes "
                                        "WHERE EventTypeID <> ? AND EventTypeID <> ? ORDER BY EventType COLLATE NAMES"),
                         {qlonglong(ctx.FamilyAndFriendsEventTypeID()), qlonglong(ctx.GreetingCardEventTypeID())});
    } catch (const DbError& e) {
        // A failed read is reported and construction goes on, so the dialog still opens and can be
        // closed as usual.
        prompt().message(QStringLiteral("An unexpected error has occurred in Form_Load: ") + e.text, MsgIcon::Critical);
    }
    model_->attach(grdInclude);
    grdInclude->horizontalHeader()->setStretchLastSection(true);
}

// Defined here, where RecordGridModel is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
frmIncludeOptions::~frmIncludeOptions() = default;

} // namespace tavrin
