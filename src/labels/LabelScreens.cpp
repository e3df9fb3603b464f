/*
 * Registers two screen names, each with a factory that makes a new frmMergeList, so both screens
 * share one class and differ in the name and MergeScreenKind passed to it.
 */
#include "LabelScreens.h"

#include "ScreenRegistry.h"
#include "frmMergeList.h"

namespace tavrin {

void registerLabelScreens()
{
    ScreenRegistry::add(QStringLiteral("frmLabels"),
                        [] { return new frmMergeList(QStringLiteral("frmLabels"), MergeScreenKind::labels()); });
    ScreenRegistry::add(QStringLiteral("frmEnvelopes"),
                        [] { return new frmMergeList(QStringLiteral("frmEnvelopes"), MergeScreenKind::envelopes()); });
}

} // namespace tavrin
