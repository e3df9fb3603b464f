#pragma once
#include "ReportDocument.h"

#include <functional>
#include <memory>

namespace tavrin::reports {

// Makers of the library's documents by document name ("rptGuestList", ...).
using DocumentMaker = std::function<std::unique_ptr<ReportDocument>()>;

// Adds or replaces the maker of a document.
void addDocumentMaker(const QString& documentName, DocumentMaker maker);
// A new document; nullptr when the library has no such document.
std::unique_ptr<ReportDocument> makeDocument(const QString& documentName);

} // namespace tavrin::reports
