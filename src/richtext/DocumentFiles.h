#pragma once
#include "OrdinaryFile.h"
#include "RichDocument.h"
#include "WordConverter.h"

#include <QString>
#include <QTextCursor>
#include <algorithm>
#include <optional>

namespace tavrin {

// File formats by the text control's codes.
enum class FileFormat { Text = 1, Html = 4, Rtf = 5, Word = 9 };

struct FileResult {
    bool ok = false;
    QString error;       // what went wrong, for a message
    bool missingProgram = false;   // `error` names a program the installation lacks: shown as it is
    bool cancelled = false;        // the user ended it: nothing to tell
    PageSetup carried;   // whole-file loads: the page values above 0 the file carries
    QString reason;      // why a file that is there was refused, told after its name
};

// Loading, inserting and saving a kit document as RTF, HTML, text or Word files. A failed
// load or insert leaves the document as it was.
class DocumentFiles {
public:
    // Replaces the whole document. RTF and Word files bring their page set-up with them
    // (also reported in `carried`), HTML its @page rule; pictures of HTML are looked up
    // beside the file; HTML is read and laid out first in the reader program, and refused
    // when the whole import would not end in a few seconds. Text is read as UTF-8 (with or
    // without BOM), UTF-16 with BOM, else Windows-1252; a binary file is refused, also when
    // inserted. Word files are converted by LibreOffice while `wait` waits (blocking without
    // one); a cancelled conversion leaves the document as it was.
    static FileResult load(QTextDocument& doc, const QString& path, FileFormat format,
                           const ConversionWait& wait = {});
    // Inserts an RTF or text file at the cursor.
    static FileResult insert(QTextCursor& cursor, const QString& path, FileFormat format);
    // Puts what was pasted in place of the cursor's selection, within the bounds a file is
    // held to: its RTF where it has some, else its text. Refused, it changes nothing.
    static FileResult insertPasted(QTextCursor& cursor, const QByteArray& rtf, const QString& text);
    // RTF and Word files carry the page set-up, HTML as a CSS @page rule with its pictures
    // written beside it; text is written as UTF-8.
    static FileResult save(const QTextDocument& doc, const QString& path, FileFormat format);

    // The bytes of the ordinary file `path`, at most `maxBytes` of them: a pipe, a device, a
    // folder, a larger file or a loop of links is refused at once, with `error` set and, where
    // the user can be told more, `reason` (readOrdinaryFile()).
    static std::optional<QByteArray> readFile(const QString& path, QString& error,
                                              qint64 maxBytes = kMaxFileBytes, QString* reason = nullptr);
    static constexpr qint64 kMaxFileBytes = kMaxReadFileBytes;
    // Text is laid out in the designer itself, and must be within a few seconds: a longer file,
    // or a word longer than a layout cuts in time (encoded data, minified text), is refused. A
    // line breaks at its blanks, after a slash and between Chinese or Japanese characters
    // (LineBreaks.h): lines of words, links and East Asian text are never one word.
    static constexpr qint64 kMaxTextBytes = qint64(4) << 20;
    static constexpr int kMaxTextRun = 50000;   // half a second to lay out; the time grows as its square
    // RTF files are read aside first, bounded by what is slow to lay out, counted
    // while reading (bench/LayoutLimitsBench.cpp sets the figures): text and words as a text
    // file's, table cells at every depth, and paragraphs with cells. Pictures count only in the
    // file's size, which bounds the reading. What was read is then weighed as the layout costs
    // it (bench/DeepTablesImportBench.cpp): cells by their depth, words by their runs too.
    static constexpr qint64 kMaxRtfBytes = qint64(64) << 20;
    static constexpr int kMaxRtfCells = 15000;      // a table of 2,500 rows of six: about two seconds
    static constexpr int kMaxParagraphs = 60000;    // 0.6 seconds; near twice as many overrun the layout's reach
    // Cells two deep count as the outer table's: a file of them lays out within the time of the
    // widest flat table. Deeper, a table is laid out again for each table around it, and each
    // depth doubles what its cells cost. Cells so weighed are held to kMaxRtfCells.
    static constexpr qint64 cellWeight(int depth) { return depth <= 2 ? 1 : qint64(1) << std::min(depth - 2, 40); }
    // Each change of font or size within a word costs its layout about ten characters more: a
    // word so weighed is held to kMaxTextRun. HTML's words are cut every 200 characters when read.
    static constexpr int kRunWeight = 10;
    static constexpr qint64 wordWeight(qint64 characters, qint64 runs)
    {
        return characters + kRunWeight * std::max<qint64>(runs - 1, 0);
    }

    // The reasons a refusal gives.
    static QString tooLongReason();
    static QString readerStoppedReason();
    static QString notOnPagesReason();
    static QString tooMuchTextReason();
    static QString tooLongWordReason();
    static QString tooManyCellsReason();
    static QString tooManyNestedCellsReason();
    static QString tooManyRunsReason();
    // What a file holding `text` characters, its longest word `longestWord` characters and its
    // tables `cells` cells, `weighedCells` as weighed by their depth, is refused for, RTF and
    // HTML alike; empty when it lays out in time.
    static QString tooMuchReason(qint64 text, qint64 longestWord, qint64 cells, qint64 weighedCells);

    // The page size and margins of an HTML text's @page rule (0 where absent). A rule that
    // names only an orientation turns `own`, the page the document has.
    static PageSetup pageRuleOf(const QString& html, const PageSetup& own = {});
};

} // namespace tavrin
