#pragma once
#include "ReportApi.h"

#include <QString>
#include <memory>

namespace tavrin {

// The report library, loaded at run time from beside the program (or the build's lib folder).
class ReportLibrary {
public:
    // A new Report object; nullptr with `error` set when the library cannot be loaded.
    static std::unique_ptr<reports::IReport> newReport(QString* error = nullptr);
    static QString libraryPath();
};

} // namespace tavrin
