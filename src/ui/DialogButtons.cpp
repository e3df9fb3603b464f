/*
 * Builds widgets that dialogs share: a button pair, a combo box and a link-like button. Each
 * function creates its widgets under the caller's Qt parent, which deletes them, and gives them
 * object names by which they can be found. The functions keep no state and do not call one
 * another.
 */
#include "DialogButtons.h"
#include "ListHelpers.h"
#include "WholeTitle.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tavrin {

// Only Cancel is connected here: a click on OK does nothing until the caller connects it.
OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName, bool okEnabled,
                                   const QString& okCaption, const QString& cancelCaption)
{
    // Every dialog with the pair shows its whole title.
    keepTitleWhole(dialog);
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(okCaption, dialog);
    buttons.ok->setObjectName(okName);
    buttons.ok->setDefault(true);
    buttons.ok->setEnabled(okEnabled);
    buttons.cancel = new QPushButton(cancelCaption, dialog);
    buttons.cancel->setObjectName(cancelName);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Created without a parent, so the caller must add the row to the dialog's layout, which then
    // owns it.
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addStretch();
    return buttons;
}

QComboBox* newTypeAheadCombo(QWidget* parent, const QString& objectName)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    // By default Return would append the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    installTypeAhead(combo);
    return combo;
}

QPushButton* newLinkButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // A style sheet colour holds in every state, so the disabled one is named: an unavailable
    // link is drawn grey, as the rest of a disabled screen is.
    const QString disabled = button->palette().color(QPalette::Disabled, QPalette::ButtonText).name();
    // The disabled colour is written in by value, as the palette gives it now.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: palette(link); font-weight: bold; text-decoration: underline; border: none; }"
                       "QPushButton:disabled { color: %1; }")
            .arg(disabled));
    return button;
}

}
