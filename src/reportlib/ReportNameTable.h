#pragma once
#include "ReportDocument.h"

#include <QList>
#include <functional>

namespace tavrin::reports {

// One name GetNewReport accepts: the document it gives (empty = none) and the presets put on it.
struct ReportNameEntry {
    QString name;
    QString document;
    std::function<void(ReportDocument&)> presets;
};

const QList<ReportNameEntry>& reportNameTable();

// The document for a report name, presets applied; nullptr for a name without a document.
// Names are compared exactly, case and blanks included; the first equal name decides.
std::unique_ptr<ReportDocument> newReportDocument(const QString& reportName);

} // namespace tavrin::reports
