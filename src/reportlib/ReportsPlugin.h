#pragma once
#include "ReportApi.h"

#include <QObject>

namespace tavrin::reports {

// The library's entry point for QPluginLoader.
class ReportsPlugin final : public QObject, public ReportFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TavrinReportFactory_iid)
    Q_INTERFACES(tavrin::reports::ReportFactory)
public:
    std::unique_ptr<IReport> newReport() override;
};

} // namespace tavrin::reports
