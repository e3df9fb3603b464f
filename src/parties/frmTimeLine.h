#pragma once
#include "EditorDialog.h"
#include "TimeLineSession.h"

#include <memory>

class QTableWidgetItem;
class QToolButton;

namespace tavrin {

class CDBConnection;

// The time line of one party (table Music). Every change runs in one transaction on the
// caller's connection; OK keeps it, Cancel undoes it. Times are typed in a time field laid over
// the Event Time cell; an emptied time is no time.
class frmTimeLine : public EditorDialog {
    Q_OBJECT
public:
    explicit frmTimeLine(QWidget* parent = nullptr);
    ~frmTimeLine() override;

    void setTimeFormat(const QString& format) { timeFormat_ = format; }
    void setGridTimeFormat(const QString& format) { gridTimeFormat_ = format; }

    // Begins the transaction, loads the party's entries and shows the editor modally.
    void Edit(long lngPartyID, const QString& strPartyName, CDBConnection& cnnDB);
    // Everything Edit does but showing: for callers that show the dialog themselves.
    void open(long lngPartyID, const QString& strPartyName, CDBConnection& cnnDB);

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdHelp_Click();

    QString timeFormat() const { return timeFormat_; }
    QString gridTimeFormat() const { return gridTimeFormat_; }

protected:
    void rollBack() override;

private:
    void appendRow(const TimeLineSession::Entry& entry);
    void itemEdited(QTableWidgetItem* item);
    void makeCurrent(int row);

    std::unique_ptr<TimeLineSession> session_;
    QString timeFormat_, gridTimeFormat_;
    QToolButton* cmdDelete_ = nullptr;
};

} // namespace tavrin
