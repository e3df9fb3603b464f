/*
 * Makes the reports screen available by name, each call creating a new one.
 */
#include "ReportScreens.h"
#include "ScreenRegistry.h"
#include "frmReports.h"

namespace tavrin {

void registerReportScreens()
{
    ScreenRegistry::add(QStringLiteral("frmReports"), [] { return new frmReports; });
}

} // namespace tavrin
