#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrin {

// Edits one long text (a journal entry, a gift description) in a window of its own.
class frmMemo : public QDialog {
    Q_OBJECT
public:
    // True after OK, with `Text` replaced by the edited text trimmed of leading and trailing
    // blanks; false after Cancel, Esc or the close box, with `Text` untouched.
    static bool EditMemo(QString& Text, const QString& LabelCaption, QWidget* parent = nullptr);

    frmMemo(const QString& text, const QString& labelCaption, QWidget* parent = nullptr);

    bool result() const { return result_; }
    QString text() const { return text_; }

    void cmdOK_Click();

    QLabel* lblCaption;
    QPlainTextEdit* txtMemo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    QString text_;
    bool result_ = false;
};

} // namespace tavrin
