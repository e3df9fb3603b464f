/*
 * Asks for a name in a small dialog and hands a string back to the caller. The constructor puts
 * the label and the name box in the layout, a subclass can add its own widgets, and finishLayout()
 * then places the button row below them. OK passes the trimmed name to the subclass's store(); a
 * returned value becomes result_ and closes the dialog, while an empty optional or a DbError
 * leaves it open.
 */
#include "AddBusinessDialog.h"
#include "DbError.h"
#include "Prompt.h"
#include "ReadingOrder.h"
#include "WholeTitle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

AddBusinessDialog::AddBusinessDialog(long categoryId, const QString& category, CDBConnection& cnn, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblCaption(new QLabel(QStringLiteral("Business Name:"), this)), txtCompany(new QLineEdit(this)),
      okButton(new QPushButton(QStringLiteral("&OK"), this)), cancelButton(new QPushButton(QStringLiteral("&Cancel"), this)),
      categoryId_(categoryId), category_(category), cnn_(cnn), layout_(new QVBoxLayout(this))
{
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    txtCompany->setMaxLength(100);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    // The box starts empty and textChanged fires only on a change, so OK has to be disabled by
    // hand here.
    okButton->setEnabled(false);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    layout_->addWidget(lblCaption);
    layout_->addWidget(txtCompany);
    connect(txtCompany, &QLineEdit::textChanged, this,
            [this](const QString& text) { okButton->setEnabled(!text.trimmed().isEmpty()); });
    connect(okButton, &QPushButton::clicked, this, &AddBusinessDialog::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        result_.clear();
        reject();
    });
}

void AddBusinessDialog::finishLayout()
{
    auto* buttons = new QDialogButtonBox(this);
    // The box's own accepted signal is not connected, so a click on OK closes the dialog only
    // through okClicked().
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    layout_->addWidget(buttons);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(this);
    tabInReadingOrder(this);
}

void AddBusinessDialog::refuse(const QString& message)
{
    prompt().message(message, MsgIcon::Warning);
    txtCompany->setFocus();
}

void AddBusinessDialog::okClicked()
{
    const QString name = txtCompany->text().trimmed();
    if (name.isEmpty()) return;
    try {
        const auto stored = store(name);
        // Only an empty optional keeps the dialog open; an empty string inside it still counts as
        // an answer.
        if (!stored) return;
        result_ = *stored;
    } catch (const DbError& e) {
        // Reported once; the dialog stays open so the user may change the name or cancel.
        prompt().message(e.text, MsgIcon::None);
        return;
    }
    accept();
}

QString runAddBusinessDialog(AddBusinessDialog& dialog)
{
    // The return code of exec() is dropped, so callers learn the outcome from the string alone.
    dialog.exec();
    return dialog.result();
}

} // namespace tavrin
