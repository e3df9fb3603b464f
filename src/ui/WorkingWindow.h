#pragma once
#include <QDialog>

class QLabel;

namespace tavrin {

// A small window naming work that goes on beside the program (a conversion by another
// program), with Cancel. While it waits the event loop runs, so every window stays painted,
// the busy cursor shows, and the rest of the program takes no input: nothing starts beside
// the work.
class WorkingWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkingWindow(const QString& text, QWidget* parent = nullptr);

    // Shows the window until `finish` is called.
    void waitUntilFinished();
    void finish();

signals:
    // Cancel, Escape or closing the window: the work is to end, and then calls `finish`.
    void cancelRequested();

protected:
    void reject() override;

private:
    bool finished_ = false;
};

} // namespace tavrin
