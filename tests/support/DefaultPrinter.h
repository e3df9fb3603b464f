#pragma once
#include "DefaultLocale.h"
#include "ForwardingPrinting.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::test {

// The default printer of this test process alone (LPDEST), the machine's left as it is: a
// queue's name, or none at all (a name no queue has). The one before comes back with the end
// of the scope.
class DefaultPrinter {
public:
    explicit DefaultPrinter(const QString& queue) : saved_(qgetenv("LPDEST"))
    {
        qputenv("LPDEST", queue.isEmpty() ? QByteArrayLiteral("NoSuchQueue") : queue.toUtf8());
    }
    ~DefaultPrinter()
    {
        if (saved_.isNull()) qunsetenv("LPDEST");
        else qputenv("LPDEST", saved_);
    }
    DefaultPrinter(const DefaultPrinter&) = delete;
    DefaultPrinter& operator=(const DefaultPrinter&) = delete;

private:
    QByteArray saved_;
};

// The scheduler's printers, whose default printer does not say which paper it takes (as a
// queue without a PPD may not): where nothing was chosen, the desktop's locale decides.
class PrintingWithoutDefaultPaper final : public ForwardingPrinting {
public:
    using ForwardingPrinting::ForwardingPrinting;
    std::optional<PaperSize> defaultPaper() override { return std::nullopt; }
};

// The locale the C library takes the desktop's paper from (LC_ALL, as a desktop session sets
// it), for a scope: "C" names no paper.
class PaperLocale {
public:
    explicit PaperLocale(const QString& locale) : saved_(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", locale == QLatin1String("C") ? QByteArrayLiteral("C.UTF-8") : (locale + QStringLiteral(".UTF-8")).toUtf8());
    }
    ~PaperLocale()
    {
        if (saved_.isNull()) qunsetenv("LC_ALL");
        else qputenv("LC_ALL", saved_);
    }
    PaperLocale(const PaperLocale&) = delete;
    PaperLocale& operator=(const PaperLocale&) = delete;

private:
    QByteArray saved_;
};

// The locale variables of a desktop session for a scope, the earlier ones put back after: LANG,
// and LC_PAPER, LC_MEASUREMENT or LC_ALL where a row sets them apart ("" leaves one unset). Each
// name is given without its codeset ("en_CA"); "C" is the C locale.
class LocaleVariables {
public:
    explicit LocaleVariables(const char* lang, const char* paper = "", const char* measurement = "", const char* all = "")
    {
        set("LANG", lang);
        set("LC_PAPER", paper);
        set("LC_MEASUREMENT", measurement);
        set("LC_ALL", all);
    }
    ~LocaleVariables()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second.isNull()) qunsetenv(it->first);
            else qputenv(it->first, it->second);
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    void set(const char* variable, const char* locale)
    {
        saved_.emplace_back(variable, qgetenv(variable));
        if (!*locale) qunsetenv(variable);
        else qputenv(variable, qstrcmp(locale, "C") == 0 ? QByteArrayLiteral("C.UTF-8") : QByteArray(locale) + ".UTF-8");
    }
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// A desktop's locale and default printer: none, TavrinPDF (A4 by default) or TavrinTrays
// (Letter by default), as the scheduler says; and whether a setup made there starts metric (A4,
// DL, millimetres) or not (Letter, #10, inches). The locale's paper decides; the C locale names
// none, so there the default printer's paper does, else the shipped Letter.
struct PaperDesktop {
    const char* locale;
    const char* printer;   // "" for no default printer
    bool metric;
};

inline void PrintTo(const PaperDesktop& d, std::ostream* os) { *os << d.locale << " " << (*d.printer ? d.printer : "none"); }

inline std::string desktopName(const ::testing::TestParamInfo<PaperDesktop>& info)
{
    return std::string(info.param.locale) + (*info.param.printer ? info.param.printer : "NoPrinter");
}

// Every locale the paper rows try, with no default printer, an A4 one and a Letter one.
inline const PaperDesktop kDesktops[] = {
    {"sv_SE", "", true},             {"de_DE", "", true},             {"en_GB", "", true},
    {"ja_JP", "", true},             {"en_US", "", false},            {"C", "", false},
    {"sv_SE", "TavrinPDF", true},    {"de_DE", "TavrinPDF", true},    {"en_GB", "TavrinPDF", true},
    {"ja_JP", "TavrinPDF", true},    {"en_US", "TavrinPDF", false},   {"C", "TavrinPDF", true},
    {"sv_SE", "TavrinTrays", true},  {"de_DE", "TavrinTrays", true},  {"en_GB", "TavrinTrays", true},
    {"ja_JP", "TavrinTrays", true},  {"en_US", "TavrinTrays", false}, {"C", "TavrinTrays", false},
};

// A desktop for a scope: the scheduler's own printing, the desktop's default printer, its
// locale, and the locale the C library reads its paper from.
class OnPaperDesktop {
public:
    explicit OnPaperDesktop(const PaperDesktop& desktop)
        : printer_((setPrinting(nullptr), QString::fromLatin1(desktop.printer))),
          locale_(QLocale(QString::fromLatin1(desktop.locale))),
          paper_(QString::fromLatin1(desktop.locale))
    {
    }

private:
    DefaultPrinter printer_;
    DefaultLocale locale_;
    PaperLocale paper_;
};

} // namespace tavrin::test
