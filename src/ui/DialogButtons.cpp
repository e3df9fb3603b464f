#include "DialogButtons.h"
#include "ListHelpers.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tavrin {

OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName, bool okEnabled)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("&OK"), dialog);
    buttons.ok->setObjectName(okName);
    buttons.ok->setDefault(true);
    buttons.ok->setEnabled(okEnabled);
    buttons.cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    buttons.cancel->setObjectName(cancelName);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addStretch();
    return buttons;
}

QComboBox* newTypeAheadCombo(QDialog* dialog, const QString& objectName)
{
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    installTypeAhead(combo);
    return combo;
}

}
