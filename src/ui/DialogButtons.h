#pragma once
#include <QString>

class QComboBox;
class QDialog;
class QWidget;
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
OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName, bool okEnabled,
                                   const QString& okCaption = QStringLiteral("&OK"),
                                   const QString& cancelCaption = QStringLiteral("&Cancel"));

// An editable combo box that completes a typed name from its list but never adds to it.
QComboBox* newTypeAheadCombo(QWidget* parent, const QString& objectName);

// A flat button drawn as a bold underlined link ("Add", "Delete" beside a grid).
QPushButton* newLinkButton(const QString& text, const QString& objectName, QWidget* parent);

}
