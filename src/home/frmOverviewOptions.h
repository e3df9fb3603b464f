#pragma once
#include "CDBConnection.h"
#include "ReminderWindow.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tavrin {

// "Reminder Options": how far ahead and how far back one kind of reminder looks.
class frmOverviewOptions : public QDialog {
    Q_OBJECT
public:
    // True when OK stored the window, false after Cancel, Esc or the close box.
    static bool Update(ReminderType OptionType, QWidget* parent = nullptr);

    explicit frmOverviewOptions(ReminderType kind, QWidget* parent = nullptr);
    bool result() const { return result_; }

    void cmdOK_Click();

    QLabel* lblOptions[2];
    QSpinBox* lngNumber[2];
    QComboBox* cboInterval[2];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    ReminderType kind_;
    CDBConnection cnn_;
    bool result_ = false;
};

} // namespace tavrin
