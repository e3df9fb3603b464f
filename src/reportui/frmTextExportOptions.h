#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

// The settings of a text export: file, field and page delimiters, blank-line suppression.
// Stores nothing; the preview reads the boxes after it closes.
class frmTextExportOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmTextExportOptions(QWidget* parent = nullptr);

    bool Cancelled = false;
    QLineEdit* txtFileName;
    QPushButton* btnOpen;
    QLineEdit* txtFieldDelimiter;
    QLineEdit* txtPageDelimiter;
    QCheckBox* chkSuppressBlank;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* lblTag[3];

    void btnOpen_Click();
    void btnOK_Click();
    void btnCancel_Click();
    void reject() override;   // Escape counts as Cancel
};

} // namespace tavrin
