/*
 * Asks for a template name in a modal dialog run by Add. OK is enabled while the trimmed text is
 * not empty, so an empty answer from Add means that no name was confirmed.
 */
#include "frmAddTemplate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

frmAddTemplate::frmAddTemplate(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add a Template"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Template Name:"), this);
    templateNameEdit_ = new QLineEdit(this);
    templateNameEdit_->setObjectName(QStringLiteral("txtTemplateName"));
    // The limit counts the blanks typed around the name too, as trimming happens later.
    templateNameEdit_->setMaxLength(100);
    label->setBuddy(templateNameEdit_);
    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    // The box starts empty and textChanged has not fired yet, so the button has to be disabled by
    // hand.
    okButton_->setEnabled(false);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton);
    layout->addWidget(label);
    layout->addWidget(templateNameEdit_);
    layout->addLayout(buttons);
    // Taken once the layout is filled, so the hint covers every widget; the width is at least 320.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    connect(templateNameEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { okButton_->setEnabled(!text.trimmed().isEmpty()); });
    connect(okButton_, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends exec(), so Add reads the final name; "  Card " becomes
        // "Card". Cancelling leaves name_ empty.
        name_ = templateNameEdit_->text().trimmed();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmAddTemplate::Add(QWidget* parent)
{
    frmAddTemplate dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}

} // namespace tavrin
