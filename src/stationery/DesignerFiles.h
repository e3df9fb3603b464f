#pragma once
#include "DocumentFiles.h"

#include <QString>

namespace tavrin {

class StationeryDesignSession;

// The designer's Import, Insert Text and Export: the file's format comes from its ending.
class DesignerFiles {
public:
    // The Save As dialog's types.
    static QString fileFilter();
    // The Import dialog's: every type the import reads.
    static QString importFilter();
    // ".rtf" RTF, ".htm"/".html" HTML, ".doc"/".docx"/".odt" Word (through LibreOffice),
    // anything else text.
    static FileFormat importFormat(const QString& path);
    // As import, but ".txt" text and any other ending the designer's own format.
    static std::optional<FileFormat> exportFormat(const QString& path);

    // Replaces the document with the file; the page values it carries replace the editor's
    // (each on its own). A file that cannot be read shows "Can't import file: " and changes
    // nothing. A Word file is converted while a small window naming it offers Cancel, which
    // changes nothing either. No import starts while one runs.
    static bool importFile(StationeryDesignSession& session, QString path);
    // Whether an import is running (waiting for its conversion): nothing else starts meanwhile.
    static bool importRunning();
    // Inserts a text or RTF file at the cursor.
    static bool insertTextFile(QTextCursor& cursor, const QString& path);
    // Writes the document; the own format is the RTF after a 4-byte little-endian 23.
    static bool exportDocument(const QTextDocument& doc, const QString& path);
};

} // namespace tavrin
