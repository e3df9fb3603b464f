#include "ReportsPlugin.h"
#include "Report.h"

namespace tavrin::reports {

std::unique_ptr<IReport> ReportsPlugin::newReport() { return std::make_unique<Report>(); }

} // namespace tavrin::reports
