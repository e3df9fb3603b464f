/*
 * Finds a section's controls by name and appends new ones by class name.
 */
#include "ReportSection.h"

namespace tavrin::reports {

Control* Section::find(const QString& name) const
{
    // Case is ignored; among duplicate names the first added wins.
    for (const auto& c : controls_)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

Control& Section::add(const QString& className, const QString& name)
{
    auto c = makeControl(className, name);
    // Thrown before the push, so find never meets a null control.
    if (!c) throw ReportError(QStringLiteral("Unknown control class %1").arg(className));
    controls_.push_back(std::move(c));
    return *controls_.back();
}

} // namespace tavrin::reports
