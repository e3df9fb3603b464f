/*
 * Keeps a single map from form name to factory, which the other functions reach through
 * factories().
 */
#include "ScreenRegistry.h"
#include "Screen.h"

namespace tavrin {

QHash<QString, ScreenRegistry::Factory>& ScreenRegistry::factories()
{
    // Built at the first call, so registering during static initialization finds it ready.
    static QHash<QString, Factory> map;
    return map;
}

// A second factory under the same name replaces the first.
void ScreenRegistry::add(const QString& formName, Factory factory) { factories().insert(formName, std::move(factory)); }

Screen* ScreenRegistry::create(const QString& formName)
{
    const auto it = factories().constFind(formName);
    return it == factories().cend() ? nullptr : (*it)();
}

bool ScreenRegistry::has(const QString& formName) { return factories().contains(formName); }

void ScreenRegistry::clear() { factories().clear(); }

} // namespace tavrin
