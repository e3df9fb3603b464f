/*
 * Answers the program's dialogs in tests without showing them: each call is recorded in calls, and
 * those that return something take their answer from a queue the test fills. Message and question
 * boxes also run the whileShowing hook once recorded. An empty queue means the default button for
 * a question and a cancelled dialog for the pickers. A separate helper briefly shows a real modal
 * window to move the focus as a box would.
 */
#include "ScriptedPrompt.h"
#include "DialogFolders.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tavrin::test {

namespace {
// A queued nullopt gives the same result as an empty queue, so a test can place a cancel between
// two real answers.
template <typename T>
std::optional<T> take(QQueue<std::optional<T>>& q)
{
    return q.isEmpty() ? std::nullopt : q.dequeue();
}
} // namespace

void holdFocusLikeABox(FocusBack back)
{
    // Read before the box is shown, because the box then becomes the active window.
    QWidget* below = QApplication::activeWindow();
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::setActiveWindow(&box);
    (void)QTest::qWaitForWindowActive(&box);
    box.close();
    if (below && back == FocusBack::AtOnce) {
        QApplication::setActiveWindow(below);
        (void)QTest::qWaitForWindowActive(below);
    }
}

QStringList ScriptedPrompt::messages() const
{
    QStringList out;
    for (const Call& c : calls)
        if (c.kind == QLatin1String("message") || c.kind == QLatin1String("question")) out << c.text;
    return out;
}

void ScriptedPrompt::message(const QString& text, MsgIcon icon, const QString& title)
{
    calls.append({QStringLiteral("message"), text, title.isEmpty() ? productName() : title, icon, Ok, Ok, {}});
    if (whileShowing) whileShowing(calls.last());
}

MsgButton ScriptedPrompt::question(const QString& text, int buttons, MsgButton defaultButton, MsgIcon icon,
                                   const QString& title)
{
    calls.append({QStringLiteral("question"), text, title.isEmpty() ? productName() : title, icon, buttons,
                  defaultButton, {}});
    if (whileShowing) whileShowing(calls.last());
    // Taken after the hook has run, so the hook can still queue this answer.
    return answers.isEmpty() ? defaultButton : answers.dequeue();
}

std::optional<QString> ScriptedPrompt::openFile(const FileDialogSpec& spec)
{
    calls.append(
        {QStringLiteral("openFile"), spec.title, spec.title, MsgIcon::None, 0, NoButton, spec, dialogStartPath(spec)});
    // The open, save and folder dialogs share paths, so a test must queue them in the order the
    // dialogs open.
    return take(paths);
}

std::optional<QString> ScriptedPrompt::chooseSaveFile(const FileDialogSpec& spec)
{
    calls.append(
        {QStringLiteral("saveFile"), spec.title, spec.title, MsgIcon::None, 0, NoButton, spec, dialogStartPath(spec)});
    return take(paths);
}

std::optional<QString> ScriptedPrompt::chooseFolder(const QString& title, const QString& startFolder)
{
    FileDialogSpec spec;
    spec.title = title;
    spec.directory = startFolder;
    calls.append({QStringLiteral("chooseFolder"), title, title, MsgIcon::None, 0, NoButton, spec, startFolder});
    return take(paths);
}

std::optional<QFont> ScriptedPrompt::chooseFont(const QFont& initial, const QString& title)
{
    // Kept separately because the entry in calls is not given the starting font.
    fontDialogsOpened.append(initial);
    calls.append({QStringLiteral("chooseFont"), title, title, MsgIcon::None, 0, NoButton, {}});
    return take(fonts);
}

std::optional<QColor> ScriptedPrompt::chooseColour(const QColor& initial, const QString& title)
{
    colourDialogsOpened.append(initial);
    calls.append({QStringLiteral("chooseColour"), title, title, MsgIcon::None, 0, NoButton, {}});
    return take(colours);
}

std::optional<PrintChoice> ScriptedPrompt::choosePrint(const PrintChoice& initial, int, int)
{
    printDialogsOpened.append(initial);
    calls.append({QStringLiteral("choosePrint"), QString(), QString(), MsgIcon::None, 0, NoButton, {}});
    return take(printChoices);
}

} // namespace tavrin::test
