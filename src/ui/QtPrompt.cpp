/*
 * Each call here opens one modal Qt dialog, waits until the user closes it and turns the outcome
 * into a plain value. A cancelled file, folder, font, colour or print dialog comes back as an
 * empty optional, while question() gives a button in every case. The dialogs take their owner from
 * parent(), which remembers the last active window between calls, so a run of questions stays over
 * the same one.
 */
#include "QtPrompt.h"
#include "DialogFolders.h"
#include "PrintChoiceDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <array>
#include <utility>

namespace tavrin {

namespace {

// Read in both directions by question(): from our flag to the Qt button when the box is filled,
// and back again for the answer.
const std::array<std::pair<MsgButton, QMessageBox::StandardButton>, 7> kButtons{{
    {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes}, {No, QMessageBox::No},
    {Abort, QMessageBox::Abort}, {Retry, QMessageBox::Retry}, {Ignore, QMessageBox::Ignore},
}};

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString titleOr(const QString& title) { return title.isEmpty() ? productName() : title; }

} // namespace

// The remembered window is a QPointer, so it turns null when that window is destroyed, as happens
// when it was itself a short-lived dialog. A destroyed or hidden window gives way to the fallback
// parent, which may be null.
QWidget* QtPrompt::parent() const
{
    // A question asked right after another, before the window manager has given the window
    // back, stands over the same window, not loose on the desktop.
    if (QWidget* active = QApplication::activeWindow()) askedOver_ = active;
    else if (!askedOver_ || !askedOver_->isVisible()) return fallbackParent_;
    return askedOver_;
}

void QtPrompt::message(const QString& text, MsgIcon icon, const QString& title)
{
    QMessageBox box(toQt(icon), titleOr(title), text, QMessageBox::Ok, parent());
    box.exec();
}

MsgButton QtPrompt::question(const QString& text, int buttons, MsgButton defaultButton, MsgIcon icon,
                             const QString& title)
{
    QMessageBox box(toQt(icon), titleOr(title), text, QMessageBox::NoButton, parent());
    for (const auto& [ours, qt] : kButtons) {
        if (!(buttons & ours)) continue;
        box.addButton(qt);
        // The default can be set only once its button is in the box, so this follows addButton().
        if (ours == defaultButton) box.setDefaultButton(qt);
    }
    const auto clicked = QMessageBox::StandardButton(box.exec());
    for (const auto& [ours, qt] : kButtons)
        if (qt == clicked) return ours;
    // Closed with Esc or the window's close box: the cancelling button if there is one.
    if (buttons & Cancel) return Cancel;
    if (buttons & No) return No;
    // With Retry and Ignore alone there is neither Cancel nor No, so the caller's default has to
    // be acceptable as the answer to a dismissed box.
    return defaultButton;
}

std::optional<QString> QtPrompt::openFile(const FileDialogSpec& spec)
{
    const QString path = QFileDialog::getOpenFileName(parent(), spec.title, dialogStartPath(spec), spec.filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtPrompt::chooseSaveFile(const FileDialogSpec& spec)
{
    // Built by hand because the static getSaveFileName() takes no default suffix. With the suffix
    // "csv", a typed "report" comes back as "report.csv".
    QFileDialog dialog(parent(), spec.title, dialogStartFolder(spec), spec.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (!spec.fileName.isEmpty()) dialog.selectFile(dialogStartPath(spec));
    if (!spec.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPrompt::chooseFolder(const QString& title, const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent(), title, startFolder);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QFont> QtPrompt::chooseFont(const QFont& initial, const QString& title)
{
    // A cancelled font dialog still returns a font, so only this flag tells the two outcomes
    // apart.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent(), title);
    if (!ok) return std::nullopt;
    return font;
}

std::optional<QColor> QtPrompt::chooseColour(const QColor& initial, const QString& title)
{
    const QColor colour = QColorDialog::getColor(initial, parent(), title);
    // Here a cancel shows in the colour itself, which is then invalid.
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

std::optional<PrintChoice> QtPrompt::choosePrint(const PrintChoice& initial, int minPage, int maxPage)
{
    PrintChoiceDialog dialog(initial, minPage, maxPage, parent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

} // namespace tavrin
