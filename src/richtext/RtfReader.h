#pragma once
#include "RichDocument.h"

#include <QByteArray>
#include <QString>
#include <QTextCursor>

namespace tavrin {

struct RtfReadResult {
    bool ok = false;
    QString error;
    PageSetup carried;   // the page values above 0 that the file carries
};

// Reads RTF into a QTextDocument: fonts, sizes, bold, italic, underline, strike, colours,
// \uN and \'xx (code page 1252), paragraph alignment, indents, spacing and tab stops, page
// size and margins, page breaks, tables with borders, PNG and JPEG pictures (others as a
// placeholder that is written back unchanged), fields, header and footer. Unknown groups
// are skipped; malformed input keeps whatever could be read. Fails only on input that is
// not RTF at all.
class RtfReader {
public:
    // Replaces the document's content and takes over the page values the file carries.
    static RtfReadResult read(const QByteArray& rtf, QTextDocument& doc);
    // Inserts the file's text at the cursor; the page values are reported, not taken over.
    static RtfReadResult insert(const QByteArray& rtf, QTextCursor& cursor);

    static bool looksLikeRtf(const QByteArray& data);
};

} // namespace tavrin
