/*
 * Shows past occurrences of a birthday, an anniversary or a holiday-card occasion in a modal grid.
 * The constructor sets up the window and model, has load() choose the query and columns for the
 * history type, and attaches the model to the table last. For birthdays and anniversaries the
 * model also gets an update table and its key columns, through which ticks and gift details are
 * written back. Card totals are sums over many rows and get no update table.
 */
#include "frmHistory.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "Twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// The writable part of a birthday or anniversary row.
QList<GridColumn> reminderColumns(const QString& key, const QString& date, const QString& count)
{
    // The names must equal the column names of the query. Where that is an alias, such as "Gift
    // Sent", the column member gives the table's real name, GiftSent; "Called" is the same in both
    // and needs none. The key is hidden but has to be in the result, since it helps to identify
    // the row being written.
    return {{.name = key, .kind = ValueKind::Int, .hidden = true},
            {.name = date, .kind = ValueKind::Date},
            {.name = count, .kind = ValueKind::Int},
            {.name = QStringLiteral("Called"), .kind = ValueKind::Bool, .writable = true},
            {.name = QStringLiteral("Gift Sent"), .kind = ValueKind::Bool, .writable = true,
             .column = QStringLiteral("GiftSent")},
            {.name = QStringLiteral("Date Sent"), .kind = ValueKind::Date, .writable = true,
             .column = QStringLiteral("DateGiftSent")},
            {.name = QStringLiteral("Gift Description"), .kind = ValueKind::Text, .writable = true,
             .column = QStringLiteral("GiftDescription")}};
}

// Whole calendar years between two ISO dates, as the age reached or the anniversary's number.
QString yearsBetween(const QString& from, const QString& to)
{
    // Only the year parts are subtracted: 1980-06-15 to 2024-06-15 gives 44, and 2000-12-31 to
    // 2001-01-01 already gives 1. If the first date is NULL, the result is NULL too. The '%Y'
    // survives arg(), which replaces only numbered markers.
    return QStringLiteral("CAST(strftime('%Y', %2) AS INTEGER) - CAST(strftime('%Y', %1) AS INTEGER)").arg(from, to);
}
} // namespace

// exec() blocks until the window is closed, so the dialog can live on the stack and is gone when
// this returns.
void frmHistory::Display(long HistoryType, long id, const QString& name, QWidget* parent)
{
    frmHistory dialog(HistoryType, id, name, parent);
    dialog.exec();
}

// The class declares cnn_ before model_, and members are built in that order, so the connection
// exists by the time the model is given it. Keep that order when adding members.
frmHistory::frmHistory(long HistoryType, long id, const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cmdClose(new QPushButton(QStringLiteral("&Close"), this)), grdHistory(new QTableView(this)),
      model_(new RecordGridModel(cnn_, this))
{
    setObjectName(QStringLiteral("frmHistory"));
    resize(8925 / kTwipsPerPixel, 5235 / kTwipsPerPixel);
    cmdClose->setFixedSize(1425 / kTwipsPerPixel, 405 / kTwipsPerPixel);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    grdHistory->setObjectName(QStringLiteral("grdHistory"));
    grdHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHistory->setWordWrap(true);
    grdHistory->horizontalHeader()->setStretchLastSection(true);
    // With all triggers on, merely moving to a cell starts its editor; which cells accept edits is
    // decided by the writable flag of their column.
    grdHistory->setEditTriggers(QAbstractItemView::AllEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    layout->addWidget(grdHistory);

    model_->setShadeReadOnly(true);
    model_->setErrorPlace(QStringLiteral("frmHistory"));
    load(HistoryType, id, name);
    // Attached after load(), so the table meets a model whose columns and rows are already in
    // place.
    model_->attach(grdHistory);
}

// Any type other than Birthdays or Anniversaries is treated as holiday cards. Title, query, bound
// value and columns must be changed together within a branch.
void frmHistory::load(long historyType, long id, const QString& name)
{
    QString sql;
    QVariantList values;
    if (historyType == Birthdays) {
        setWindowTitle(QStringLiteral("Bithday History for ") + name);
        sql = QStringLiteral("SELECT GuestNames.GuestID, Birthdays.Birthday, %1 AS Age, Birthdays.Called, "
                             "Birthdays.GiftSent AS \"Gift Sent\", Birthdays.DateGiftSent AS \"Date Sent\", "
                             "Birthdays.GiftDescription AS \"Gift Description\" "
                             "FROM GuestNames INNER JOIN Birthdays ON GuestNames.GuestID = Birthdays.GuestID "
                             "WHERE GuestNames.GuestID = ? ORDER BY Birthdays.Birthday DESC")
                  .arg(yearsBetween(QStringLiteral("GuestNames.Birthday"), QStringLiteral("Birthdays.Birthday")));
        // The cast is needed because QVariant has no constructor for a plain long.
        values << qlonglong(id);
        // A guest has one row per birthday, so the GuestID alone would match them all; the date
        // completes the key.
        model_->setUpdateTable(QStringLiteral("Birthdays"), {QStringLiteral("GuestID"), QStringLiteral("Birthday")});
        model_->setColumns(reminderColumns(QStringLiteral("GuestID"), QStringLiteral("Birthday"), QStringLiteral("Age")));
    } else if (historyType == Anniversaries) {
        setWindowTitle(QStringLiteral("Anniversary History for ") + name);
        sql = QStringLiteral("SELECT GroupIDs.GroupID, Anniversaries.Anniversary, %1 AS \"Anniversary #\", "
                             "Anniversaries.Called, Anniversaries.GiftSent AS \"Gift Sent\", "
                             "Anniversaries.DateGiftSent AS \"Date Sent\", "
                             "Anniversaries.GiftDescription AS \"Gift Description\" "
                             "FROM GroupIDs INNER JOIN Anniversaries ON GroupIDs.GroupID = Anniversaries.GroupID "
                             "WHERE Anniversaries.GroupID = ? ORDER BY Anniversaries.Anniversary DESC")
                  .arg(yearsBetween(QStringLiteral("GroupIDs.Anniversary"), QStringLiteral("Anniversaries.Anniversary")));
        values << qlonglong(id);
        model_->setUpdateTable(QStringLiteral("Anniversaries"),
                               {QStringLiteral("GroupID"), QStringLiteral("Anniversary")});
        model_->setColumns(reminderColumns(QStringLiteral("GroupID"), QStringLiteral("Anniversary"),
                                           QStringLiteral("Anniversary #")));
    } else {
        // One line per party date. abs() turns a sum of -3 into 3, so flags stored as -1 are
        // counted like those stored as 1. The id is not used in this branch.
        setWindowTitle(QStringLiteral("Holiday Card History for ") + name);
        // The occasion's name is a bound value: any name, quotes included, finds its rows.
        sql = QStringLiteral("SELECT Parties.\"Date\", abs(sum(PartyDetails.SendCard)) AS \"Cards Sent\", "
                             "abs(sum(PartyDetails.ReceivedCard)) AS \"Cards Received\" "
                             "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                             "WHERE Parties.PartyName = ? GROUP BY Parties.\"Date\", Parties.PartyName "
                             "ORDER BY Parties.\"Date\" DESC");
        values << name;
        model_->setColumns({{.name = QStringLiteral("Date"), .kind = ValueKind::Date},
                            {.name = QStringLiteral("Cards Sent"), .kind = ValueKind::Int},
                            {.name = QStringLiteral("Cards Received"), .kind = ValueKind::Int}});
    }
    try {
        // A failing query is reported here and not passed on, so the constructor finishes and the
        // window still opens.
        model_->setQuery(sql, values);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmHistory: ") + e.text, MsgIcon::Critical);
    }
}

} // namespace tavrin
