#pragma once
#include "Prompt.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavrin::test {

// Records every prompt with its exact texts and answers from a queue set by the test.
// Unanswered questions take their default button; unanswered file dialogs are cancelled.
class ScriptedPrompt final : public Prompt {
public:
    struct Call {
        QString kind;     // "message", "question", "openFile", "saveFile", "chooseFolder", ...
        QString text;     // message text or dialog title
        QString title;
        MsgIcon icon = MsgIcon::None;
        int buttons = 0;
        MsgButton defaultButton = NoButton;
        FileDialogSpec file;
        QString startPath;   // file dialogs: the folder (and preset name) the real dialog opens at
    };

    QList<Call> calls;
    QQueue<MsgButton> answers;
    QQueue<std::optional<QString>> paths;     // openFile, saveFile, chooseFolder
    QQueue<std::optional<QFont>> fonts;
    QQueue<std::optional<QColor>> colours;
    QQueue<std::optional<PrintChoice>> printChoices;
    QList<PrintChoice> printDialogsOpened;    // each print dialog's starting choice
    QList<QFont> fontDialogsOpened;           // each font dialog's starting font
    QList<QColor> colourDialogsOpened;        // each colour dialog's starting colour
    // Runs while each message or question is showing, after it is recorded: what the user could
    // do meanwhile (another program writing, another window taking focus).
    std::function<void(const Call&)> whileShowing;

    QStringList messages() const;             // texts of message and question calls, in order
    QString lastText() const { return calls.isEmpty() ? QString() : calls.last().text; }
    void clear() { calls.clear(); }

    void message(const QString& text, MsgIcon icon, const QString& title) override;
    MsgButton question(const QString& text, int buttons, MsgButton defaultButton, MsgIcon icon,
                       const QString& title) override;
    std::optional<QString> openFile(const FileDialogSpec& spec) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& title) override;
    std::optional<QColor> chooseColour(const QColor& initial, const QString& title) override;
    std::optional<PrintChoice> choosePrint(const PrintChoice& initial, int minPage, int maxPage) override;

protected:
    std::optional<QString> chooseSaveFile(const FileDialogSpec& spec) override;
};

// What a modal box does to the focus while it is up: a window is shown and made active, then
// closed and the window below made active again, at once or, as some window managers do, only
// later, after the program has gone on. For `whileShowing`.
enum class FocusBack { AtOnce, Later };
void holdFocusLikeABox(FocusBack back = FocusBack::AtOnce);

} // namespace tavrin::test
