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
// The maker in place for a document name (empty when there is none).
DocumentMaker documentMaker(const QString& documentName);

// Registers a document of the library when the library loads. Each document's source file
// holds one: `const DocumentRegistration rptGuestListRegistration("rptGuestList", [] { ... });`
struct DocumentRegistration {
    DocumentRegistration(const char* documentName, DocumentMaker maker)
    {
        addDocumentMaker(QString::fromLatin1(documentName), std::move(maker));
    }
};

} // namespace tavrin::reports
