#pragma once
#include "RichDocument.h"

#include <QByteArray>
#include <QString>
#include <QTextCursor>

namespace tavrin {

// What a file may hold at most, counted while it is read: characters of text, the longest word
// (LineBreaks.h), table cells (a table's rows times its columns, at every depth) and paragraphs.
struct RtfBounds {
    qint64 characters = 0, word = 0, cells = 0, paragraphs = 0;
};

// What a file read within bounds held more of than they let in, where reading stopped.
enum class RtfExcess { None, Text, Word, Cells };

struct RtfReadResult {
    bool ok = false;
    QString error;
    PageSetup carried;   // the page values above 0 that the file carries
    RtfExcess excess = RtfExcess::None;
};

// Reads RTF into a QTextDocument: fonts, sizes, bold, italic, underline, strike, colours,
// \uN and \'xx (in the code page of each font's character set, else the file's),
// paragraph alignment, indents, spacing and tab stops, page
// size and margins, page breaks, tables with borders, PNG and JPEG pictures (others as a
// placeholder that is written back unchanged), fields, header and footer. Unknown groups
// are skipped; malformed input keeps whatever could be read. Fails only on input that is
// not RTF at all.
class RtfReader {
public:
    // Replaces the document's content and takes over the page values the file carries. With
    // `bounds`, reading stops at the first thing beyond them (`excess`), keeping what came before.
    static RtfReadResult read(const QByteArray& rtf, QTextDocument& doc, const RtfBounds* bounds = nullptr);
    // Inserts the file's text at the cursor; the page values are reported, not taken over.
    static RtfReadResult insert(const QByteArray& rtf, QTextCursor& cursor);

    static bool looksLikeRtf(const QByteArray& data);
};

} // namespace tavrin
