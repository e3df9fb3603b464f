#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace tavrin {

enum class MsgIcon { None, Information, Warning, Critical, Question };

// Buttons of a message box; combine with | for the set shown.
enum MsgButton : int {
    NoButton = 0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8, Abort = 0x10, Retry = 0x20, Ignore = 0x40,
    OkCancel = Ok | Cancel, YesNo = Yes | No, YesNoCancel = Yes | No | Cancel, RetryCancel = Retry | Cancel,
};

struct FileDialogSpec {
    QString title;
    QString filter;           // "Text Files (*.txt);;All Files (*)"
    QString defaultSuffix;    // without the dot; empty = the first pattern's of the filter
    QString fileName;         // preset name or path
    QString directory;
    // "Backup", "Import": the folder kept for it (DialogFolders.h) is where the dialog starts,
    // before `directory` and before the folder of an absolute `fileName`.
    QString purpose;
    bool confirmOverwrite = false;   // saveFile only
};

struct PrintChoice {
    QString printer;
    int copies = 1;
    int fromPage = 0;   // 0 = all pages
    int toPage = 0;
    bool landscape = false;
};

// Every message box and common dialog goes through here, so tests can answer them.
// A cancelled dialog answers std::nullopt.
class Prompt {
public:
    virtual ~Prompt() = default;
    // Title empty = the product name.
    virtual void message(const QString& text, MsgIcon icon = MsgIcon::Information, const QString& title = QString()) = 0;
    virtual MsgButton question(const QString& text, int buttons = YesNo, MsgButton defaultButton = Yes,
                               MsgIcon icon = MsgIcon::Question, const QString& title = QString()) = 0;
    virtual std::optional<QString> openFile(const FileDialogSpec& spec) = 0;
    // The chosen name, given the default suffix when it has none (as the dialog shows it).
    std::optional<QString> saveFile(const FileDialogSpec& spec);
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& title = QString()) = 0;
    virtual std::optional<QColor> chooseColour(const QColor& initial, const QString& title = QString()) = 0;
    virtual std::optional<PrintChoice> choosePrint(const PrintChoice& initial, int minPage, int maxPage) = 0;

protected:
    // The save dialog itself; `spec` carries the default suffix saveFile settled on.
    virtual std::optional<QString> chooseSaveFile(const FileDialogSpec& spec) = 0;
};

// The suffix a saved file takes when its name has none: the dialog's own, else the first
// "*.ext" pattern of its filter (lower case); empty when the filter names none.
QString defaultSuffixOf(const FileDialogSpec& spec);

// The installed prompt; the program installs the Qt dialogs, tests a scripted stand-in.
Prompt& prompt();
void setPrompt(Prompt* p);

// The product name used as every message box's default title: "Tavrin" unless the program
// running names itself otherwise (the import utility).
QString productName();
void setProductName(const QString& name);

} // namespace tavrin
