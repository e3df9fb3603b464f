#include "DesignerDialogs.h"
#include "PagedView.h"
#include "StationeryDesignSession.h"
#include "frmFindReplace.h"
#include "frmParagraph.h"
#include "frmTableProperties.h"

namespace tavrin {

DesignerDialogs::DesignerDialogs(PagedView& editor, StationeryDesignSession& session)
    : editor_(editor), session_(session)
{
}

bool DesignerDialogs::run(const QString& toolName)
{
    if (toolName == QLatin1String("btnFind"))
        find(frmFindReplace::FindMode);
    else if (toolName == QLatin1String("btnReplace"))
        find(frmFindReplace::ReplaceMode);
    else if (toolName == QLatin1String("btnFindNext"))
        findNext();
    else if (toolName == QLatin1String("btnParagraph"))
        frmParagraph::Edit(&editor_, &session_.undoKinds(), session_.rulerUnits());
    else if (toolName == QLatin1String("btnTableProperties"))
        frmTableProperties::Edit(&editor_, &session_.undoKinds(), session_.rulerUnits());
    else
        return false;
    return true;
}

void DesignerDialogs::find(int mode)
{
    lastSearch_ = frmFindReplace::Show(frmFindReplace::Mode(mode), &editor_, &session_.undoKinds(), lastSearch_);
}

// Repeats the last find; with nothing found yet it opens Find.
void DesignerDialogs::findNext()
{
    if (lastSearch_.text.isEmpty())
        find(frmFindReplace::FindMode);
    else
        frmFindReplace::findNext(&editor_, lastSearch_);
}

} // namespace tavrin
