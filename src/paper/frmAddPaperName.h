#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

// "Add an Envelope Name", "Add a Label Name", "Add a Stationery Name": names a new envelope,
// label set or stationery item of a party and stores what it needs (PaperNames).
class frmAddPaperName : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally. PartyID: the party (for stationery of categories 64 and 32, the
    // stationery type chosen on the stationery screen); enmPapertype: 1 envelope, 2 label,
    // 8 stationery; EventType: the stationery category (0 from the envelope and label screens);
    // SubTypeName is kept, not read. Returns the trimmed name of the last OK, "" when none was
    // pressed; a name refused as a duplicate is returned when the user then cancels.
    static QString Add(long PartyID, long enmPapertype, long EventType, const QString& SubTypeName = QString(),
                       QWidget* parent = nullptr);

    frmAddPaperName(long PartyID, long enmPapertype, long EventType, const QString& SubTypeName,
                    QWidget* parent = nullptr);

    QString result() const { return result_; }
    void cmdOK_Click();

    QLabel* lblCaption;
    QLineEdit* txtPaperName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    QString duplicateMessage(const QString& name) const;

    long partyId_, paperType_, eventType_;
    QString subTypeName_;
    QString result_;
};

} // namespace tavrin
