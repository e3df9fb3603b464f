#pragma once

namespace tavrin {

// Registers the reports screen ("frmReports") with the screen registry.
void registerReportScreens();

} // namespace tavrin
