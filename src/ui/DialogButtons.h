#pragma once
#include <QString>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;

namespace tavrin {

// The "&OK" and "&Cancel" pair under a dialog's fields, centred: OK is the default button and
// starts disabled when the dialog waits for an entry; Cancel rejects the dialog.
struct OkCancelButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;
};
OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName, bool okEnabled);

// An editable combo box that completes a typed name from its list but never adds to it.
QComboBox* newTypeAheadCombo(QDialog* dialog, const QString& objectName);

}
