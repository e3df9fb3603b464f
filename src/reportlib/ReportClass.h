#pragma once
#include "ReportApi.h"

namespace tavrin::reports {

// The library's public class. Its three strings are stored and read by nothing; callers set
// the connection, filter and order on the documents instead.
class Report final : public IReport {
public:
    void setConnectionString(const QString& s) override { connectionString_ = s; }
    void setSQLWhere(const QString& s) override { sqlWhere_ = s; }
    void setSQLOrderBy(const QString& s) override { sqlOrderBy_ = s; }
    std::unique_ptr<IReportDocument> GetNewReport(const QString& strReportName) override;

private:
    QString connectionString_, sqlWhere_, sqlOrderBy_;
};

} // namespace tavrin::reports
