/*
 * Asks for a paper name in a modal dialog and stores it for a party. The paper type picks the
 * wording of the title, the caption and the duplicate message. OK trims the text, remembers it as
 * the result and adds it through PaperNames; success closes the dialog, while a DbError is
 * reported and leaves it open for another try. The caller gets the remembered name, not the way
 * the dialog was closed.
 */
#include "frmAddPaperName.h"
#include "CDBConnection.h"
#include "PaperNames.h"
#include "Prompt.h"
#include "WholeTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

QString frmAddPaperName::Add(long PartyID, long enmPapertype, long EventType, const QString& SubTypeName,
                             QWidget* parent)
{
    frmAddPaperName dialog(PartyID, enmPapertype, EventType, SubTypeName, parent);
    dialog.exec();
    // This result() hides QDialog's own, which would give the accept or reject code instead of the
    // name.
    return dialog.result();
}

frmAddPaperName::frmAddPaperName(long PartyID, long enmPapertype, long EventType, const QString& SubTypeName,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblCaption(new QLabel(this)), txtPaperName(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)), cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      partyId_(PartyID), paperType_(enmPapertype), eventType_(EventType), subTypeName_(SubTypeName)
{
    setObjectName(QStringLiteral("frmAddPaperName"));
    switch (paperType_) {
    case PaperEnvelope:
        setWindowTitle(QStringLiteral("Add an Envelope Name"));
        lblCaption->setText(QStringLiteral("Envelope Name:"));
        break;
    case PaperLabel:
        setWindowTitle(QStringLiteral("Add a Label Name"));
        lblCaption->setText(QStringLiteral("Label Name:"));
        break;
    default:
        setWindowTitle(QStringLiteral("Add a Stationery Name"));
        lblCaption->setText(QStringLiteral("Stationery Name:"));
        break;
    }
    lblCaption->setBuddy(txtPaperName);
    txtPaperName->setObjectName(QStringLiteral("txtPaperName"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setDefault(true);
    // The field starts empty without a textChanged signal, so the button has to be disabled by
    // hand once.
    cmdOK->setEnabled(false);
    connect(txtPaperName, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddPaperName::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(txtPaperName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    keepTitleWhole(this);
}

QString frmAddPaperName::duplicateMessage(const QString& name) const
{
    switch (paperType_) {
    case PaperEnvelope:
        return QStringLiteral("You already have an envelope named ") + name + QStringLiteral(".  ")
             + QStringLiteral("Please enter another name for paper.");
    case PaperLabel:
        return QStringLiteral("You already have a label named ") + name + QStringLiteral(".  ")
             + QStringLiteral("Please enter another name for paper.");
    default:
        return QStringLiteral("You already have a stationery named ") + name + QStringLiteral(".  ")
             + QStringLiteral("Please enter another name for the stationery.");
    }
}

void frmAddPaperName::cmdOK_Click()
{
    const QString name = txtPaperName->text().trimmed();
    // The slot is public and can be called without the button, so a blank name is stopped here as
    // well.
    if (name.isEmpty()) return;
    // Set ahead of the insert, so it outlasts a failed one; Cancel does not clear it.
    result_ = name;
    try {
        // The connection lives for this one attempt and is already closed out of scope when a
        // message box below waits for the user.
        CDBConnection cnn;
        PaperNames(cnn).add(partyId_, paperType_, eventType_, name);
    } catch (const DbError& e) {
        if (e.kind == DbError::Kind::DuplicateKey) {
            prompt().message(duplicateMessage(name), MsgIcon::Warning);
            // Emptying the field also disables OK through textChanged until a new name is typed.
            // Other errors leave the text in place, so the same name can be tried again.
            txtPaperName->clear();
            txtPaperName->setFocus();
        } else {
            prompt().message(e.text, MsgIcon::None);
        }
        return;
    }
    accept();
}

} // namespace tavrin
