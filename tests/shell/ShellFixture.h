/*
 * Gives each shell test a fresh frmMDI whose screens write to a shared log and whose modal dialogs
 * are noted by object name, then passed to an optional callback. The screen registry, the log and
 * the refusal flag are static, so SetUp prepares them before the window is built, and TearDown
 * empties the registry after the window is gone.
 */
#pragma once
#include "RecordingScreen.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "TestEnvironment.h"
#include "frmMDI.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <memory>

namespace tavrin::test {

// A main window over recording screens; modal dialogs are recorded instead of run.
class ShellTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        registerRecordingScreens();
        RecordingScreen::log().clear();
        RecordingScreen::refuseLeaving = false;
        Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        mdi = std::make_unique<frmMDI>();
        mdi->runModal = [this](QDialog& dialog) {
            modalDialogs.append(dialog.objectName());
            if (onModal) onModal(dialog);
        };
    }

    void TearDown() override
    {
        mdi.reset();
        flushUnloads();
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }

    // Runs the deletions queued by deleteLater(), which otherwise wait for an event loop. The null
    // receiver means the deletions of every object.
    static void flushUnloads() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString activeForm() const { return mdi->activeScreen() ? mdi->activeScreen()->formName() : QString(); }

    std::unique_ptr<frmMDI> mdi;
    QStringList modalDialogs;
    std::function<void(QDialog&)> onModal;
};

} // namespace tavrin::test
