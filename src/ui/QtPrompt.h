#pragma once
#include "Prompt.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// The prompt seam answered by real Qt dialogs; main() installs one.
class QtPrompt final : public Prompt {
public:
    // Dialogs are parented to the active window; while none is, to the one the last dialog was
    // parented to, else to `fallbackParent`.
    explicit QtPrompt(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}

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

private:
    QWidget* parent() const;
    QWidget* fallbackParent_;
    mutable QPointer<QWidget> askedOver_;
};

} // namespace tavrin
