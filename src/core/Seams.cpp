/*
 * Keeps the prompt, desktop, product name and fixed time that the whole process shares, and the
 * rule by which saved files get a suffix. A prompt must be installed before its first use, whereas
 * the desktop and the clock fall back to the system's own. Installed objects are held by bare
 * pointer and not deleted here, so they must outlive their use.
 */
#include "Clock.h"
#include "Desktop.h"
#include "DesktopLauncher.h"
#include "Prompt.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace tavrin {

namespace {
Prompt* g_prompt = nullptr;
QString g_productName = QStringLiteral("Tavrin");
Desktop* g_desktop = nullptr;
QDateTime g_fixedNow;

class SystemDesktop final : public Desktop {
public:
    void openUrl(const QUrl& url, const std::function<void()>& failed) override { openWithLauncher(url, failed); }
};
} // namespace

Prompt& prompt()
{
    if (!g_prompt) throw std::logic_error("no prompt installed");
    return *g_prompt;
}

void setPrompt(Prompt* p) { g_prompt = p; }

QString defaultSuffixOf(const FileDialogSpec& spec)
{
    if (!spec.defaultSuffix.isEmpty()) return spec.defaultSuffix;
    // The first match wins: "Text Files (*.txt);;All Files (*)" gives "txt", while a bare "*" has
    // no extension to match.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch m = pattern.match(spec.filter);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// Every saved file gets its format's extension when the name typed has none, whichever
// dialog answers.
std::optional<QString> Prompt::saveFile(const FileDialogSpec& spec)
{
    FileDialogSpec asked = spec;
    asked.defaultSuffix = defaultSuffixOf(spec);
    std::optional<QString> chosen = chooseSaveFile(asked);
    // An empty name is left alone, or it would become a bare ".txt"; "report" becomes "report.txt"
    // and "report.pdf" stays.
    if (chosen && !chosen->isEmpty() && !asked.defaultSuffix.isEmpty() && QFileInfo(*chosen).suffix().isEmpty())
        *chosen += QLatin1Char('.') + asked.defaultSuffix;
    return chosen;
}

QString productName() { return g_productName; }

void setProductName(const QString& name) { g_productName = name; }

Desktop& desktop()
{
    static SystemDesktop system;
    return g_desktop ? *g_desktop : system;
}

void setDesktop(Desktop* d) { g_desktop = d; }

QDateTime Clock::now() { return g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime(); }

QDate Clock::today() { return now().date(); }

// An invalid QDateTime lets the clock run again, since now() tests validity.
void Clock::setFixed(const QDateTime& at) { g_fixedNow = at; }

} // namespace tavrin
