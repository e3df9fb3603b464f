#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace tavrin {

// The splash screen while the program starts, and the modal About box.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // About = true: modal About box with OK (returns when closed); false: the splash, modeless.
    void Display(bool About);
    // Sets the window up as one or the other without showing it.
    void setAbout(bool About);

    static QString versionText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* cmdOK_;
    QLabel* lblVersion_;
    QLabel* lblCopyright_;
    QLabel* lblWarning_;
};

} // namespace tavrin
