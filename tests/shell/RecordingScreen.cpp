/*
 * Implements the recording screen by appending one line of text to a shared list for each event,
 * and registers a factory for each form so that the shell creates these screens by name.
 */
#include "RecordingScreen.h"
#include "ScreenRegistry.h"
#include "ShellTables.h"

namespace tavrin::test {

bool RecordingScreen::refuseLeaving = false;

QStringList& RecordingScreen::log()
{
    // Created on the first call and kept until the program ends, so entries outlive the screens
    // that wrote them.
    static QStringList entries;
    return entries;
}

RecordingScreen::RecordingScreen(const QString& formName) : Screen(formName) { log().append(QStringLiteral("load ") + formName); }

RecordingScreen::~RecordingScreen() { log().append(QStringLiteral("unload ") + formName()); }

void RecordingScreen::setScreenProperty(const QString& name, const QString& value)
{
    log().append(QStringLiteral("%1.%2=%3").arg(formName(), name, value));
}

bool RecordingScreen::commitPending()
{
    log().append(QStringLiteral("commit ") + formName());
    return !refuseLeaving;
}

void RecordingScreen::note(const QString& what) { log().append(formName() + QLatin1Char('.') + what); }

QString RecordingScreen::withHistory(const QString& name, bool h)
{
    return name + (h ? QStringLiteral("(True)") : QStringLiteral("(False)"));
}

void registerRecordingScreens()
{
    QStringList forms = {QStringLiteral("frmOverview")};
    for (const shell::ScreenEntry& e : shell::screenTable()) forms.append(e.form);
    // The lambda copies the form name, because the factory is called after this loop's variable is
    // gone.
    for (const QString& form : forms)
        ScreenRegistry::add(form, [form] { return new RecordingScreen(form); });
}

} // namespace tavrin::test
