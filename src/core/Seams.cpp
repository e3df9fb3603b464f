#include "Clock.h"
#include "Desktop.h"
#include "Prompt.h"

#include <QDesktopServices>
#include <stdexcept>

namespace tavrin {

namespace {
Prompt* g_prompt = nullptr;
QString g_productName = QStringLiteral("Tavrin");
Desktop* g_desktop = nullptr;
QDateTime g_fixedNow;

class SystemDesktop final : public Desktop {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};
} // namespace

Prompt& prompt()
{
    if (!g_prompt) throw std::logic_error("no prompt installed");
    return *g_prompt;
}

void setPrompt(Prompt* p) { g_prompt = p; }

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

void Clock::setFixed(const QDateTime& at) { g_fixedNow = at; }

} // namespace tavrin
