/*
 * Asks for the file name, the delimiters and the blank-line switch of a text export, but writes
 * nothing itself. The caller runs exec(), then checks Cancelled and reads the input widgets
 * directly, so the dialog object must outlive that reading. OK clears the flag, while every way
 * through reject() sets it.
 */
#include "frmTextExportOptions.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavrin {

// CustomizeWindowHint with only a title leaves out the close button, so the dialog is left through
// OK, Cancel or Esc.
frmTextExportOptions::frmTextExportOptions(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTextExportOptions"));
    setWindowTitle(QStringLiteral("Text Export Options"));
    setModal(true);
    // At 15 twips to the pixel, 6570 / 15 = 438 and 1545 / 15 = 103.
    resize(438, 103);   // 6570 x 1545 twips

    // The labels are numbered from the bottom row up: lblTag[2], the file name, goes into grid row
    // 0 and lblTag[0] into row 2.
    const char* captions[3] = {"Page Delimiter", "Field Delimiter", "File Name"};
    for (int i = 0; i < 3; ++i) lblTag[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    btnOpen = new QPushButton(QStringLiteral("..."), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setFixedWidth(28);
    txtFieldDelimiter = new QLineEdit(this);
    txtFieldDelimiter->setObjectName(QStringLiteral("txtFieldDelimiter"));
    txtPageDelimiter = new QLineEdit(this);
    txtPageDelimiter->setObjectName(QStringLiteral("txtPageDelimiter"));
    chkSuppressBlank = new QCheckBox(QStringLiteral("Suppress Blank Lines"), this);
    chkSuppressBlank->setObjectName(QStringLiteral("chkSuppressBlank"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // The name starts empty and textChanged has not fired yet, so the disabled state must be set
    // by hand.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTag[2], 0, 0);
    grid->addWidget(txtFileName, 0, 1);
    grid->addWidget(btnOpen, 0, 2);
    grid->addWidget(lblTag[1], 1, 0);
    grid->addWidget(txtFieldDelimiter, 1, 1, 1, 2);
    grid->addWidget(lblTag[0], 2, 0);
    grid->addWidget(txtPageDelimiter, 2, 1, 1, 2);
    grid->addWidget(chkSuppressBlank, 3, 1, 1, 2);
    grid->addWidget(btnOK, 0, 3);
    grid->addWidget(btnCancel, 1, 3);

    // Spaces alone do not count as a name. setText fires this signal too, so a file picked through
    // btnOpen enables OK.
    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnOpen, &QPushButton::clicked, this, &frmTextExportOptions::btnOpen_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmTextExportOptions::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmTextExportOptions::btnCancel_Click);
}

void frmTextExportOptions::btnOpen_Click()
{
    try {
        FileDialogSpec spec;
        spec.title = QStringLiteral("Export to Text");
        spec.filter = QStringLiteral("Text Files (*.txt);;All Files (*.*)");
        const auto path = prompt().saveFile(spec);
        // A cancelled file dialog leaves a name typed earlier untouched.
        if (path) txtFileName->setText(*path);
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An error has occurred : ") + QString::fromUtf8(e.what()), MsgIcon::Warning);
    }
}

void frmTextExportOptions::btnOK_Click()
{
    Cancelled = false;
    done(QDialog::Accepted);
}

void frmTextExportOptions::btnCancel_Click() { reject(); }

// Qt calls this virtual for Esc as well, so setting the flag here and not in btnCancel_Click
// covers both.
void frmTextExportOptions::reject()
{
    Cancelled = true;
    QDialog::reject();
}

} // namespace tavrin
