#pragma once
#include "ReportApi.h"

#include <QString>
#include <memory>

namespace tavrin {

// A new document of the report library by report name, for a screen's print command. When the
// library cannot be loaded, or gives no document for the name, the user is told and the
// answer is nullptr.
std::unique_ptr<reports::IReportDocument> GetReportDocument(const QString& reportName);

} // namespace tavrin
