#pragma once
#include <QHash>
#include <QString>
#include <functional>

namespace tavrin {

class Screen;

// Makes screens by form name. Each subsystem registers its screens at program start; a form
// name without a factory gets the shell's placeholder page.
class ScreenRegistry {
public:
    using Factory = std::function<Screen*()>;
    static void add(const QString& formName, Factory factory);
    static Screen* create(const QString& formName);   // nullptr when none is registered
    static bool has(const QString& formName);
    static void clear();

private:
    static QHash<QString, Factory>& factories();
};

} // namespace tavrin
