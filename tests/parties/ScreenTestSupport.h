#pragma once
#include "PartyFixtures.h"
#include "Screen.h"

#include <QApplication>
#include <QMap>
#include <QTimer>
#include <functional>

namespace tavrin::test {

// The main window's tool states as a screen sets them.
class RecordingShell : public ShellServices {
public:
    QMap<QString, bool> enabled;
    void EnableTool(const QString& tool) override { enabled[tool] = true; }
    void DisableTool(const QString& tool) override { enabled[tool] = false; }
    void ChangeChildBand(long) override {}
    void ClickSlider(const QString&) override {}
};

// Runs `drive` on the next modal dialog once it is showing (inside its exec()).
inline void whenModal(std::function<void(QWidget*)> drive)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, drive = std::move(drive)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            drive(modal);
        }
    });
    timer->start();
}

} // namespace tavrin::test
