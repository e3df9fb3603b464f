#include "DocumentFiles.h"
#include "LikenessReference.h"
#include "PageWords.h"
#include "ReferenceRun.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The page of an item the designer stored: A4 with 2 cm margins, from the item's own columns.
const PageSetup kItemPage{11906, 16838, 1134, 1134, 1134, 1134};

// A document as the designer keeps it: its text saved to RTF, its page in the item's columns.
std::unique_ptr<QTextDocument> reopened(const QByteArray& rtf, const PageSetup& page)
{
    auto doc = RichDocument::create();
    if (!RtfReader::read(rtf, *doc).ok) return nullptr;
    RichDocument::setPageSetup(*doc, page);
    return doc;
}

// The pages as first opened, after a save and reopening, and after a second.
QStringList throughSaves(std::unique_ptr<QTextDocument> doc, const QString& opened)
{
    QStringList lines{QStringLiteral("== ") + opened};
    lines << pageWords(*doc);
    const PageSetup page = RichDocument::pageSetup(*doc);
    const QByteArray first = RtfWriter::write(*doc);
    auto again = reopened(first, page);
    if (!again) return lines << QStringLiteral("== its save does not read back");
    lines << QStringLiteral("== saved and reopened") << pageWords(*again);
    const QByteArray second = RtfWriter::write(*again);
    auto third = reopened(second, page);
    if (!third) return lines << QStringLiteral("== its second save does not read back");
    lines << QStringLiteral("== saved again and reopened") << pageWords(*third);
    lines << (second == first ? QStringLiteral("== the second save writes what the first wrote")
                              : QStringLiteral("== the second save differs from the first"));
    return lines;
}

// A file of another program brought in as the designer's File › Import does.
QStringList imported(const QString& path, FileFormat format)
{
    auto doc = RichDocument::create();
    const FileResult result = DocumentFiles::load(*doc, path, format);
    if (!result.ok) {
        // The message names the file by its path, which is the checkout's: its name stands instead.
        QString error = result.error + QLatin1Char(' ') + result.reason;
        return {QStringLiteral("refused: ") + error.replace(path, QFileInfo(path).fileName())};
    }
    return throughSaves(std::move(doc), QStringLiteral("imported"));
}

// A document an earlier build stored, opened as the designer opens its item.
QStringList storedOpened(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("unreadable")};
    auto doc = reopened(file.readAll(), kItemPage);
    if (!doc) return {QStringLiteral("does not read")};
    return throughSaves(std::move(doc), QStringLiteral("opened as stored"));
}

const QStringList kImportedFiles{QStringLiteral("*.rtf"), QStringLiteral("*.html")};

// Every RTF and HTML file of a folder imported, each case named by the prefix and the file;
// each page as imported also handed to the likeness, when given.
void importFolder(ReferenceKind& documents, const QString& folder, const QString& prefix, Likeness* likeness = nullptr)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(kImportedFiles, QDir::Files, QDir::Name)) {
        const FileFormat format = file.suffix() == QLatin1String("rtf") ? FileFormat::Rtf : FileFormat::Html;
        const QStringList lines = imported(file.filePath(), format);
        if (likeness) likeness->imported(file.fileName(), lines);
        documents.check(prefix + file.fileName(), lines);
    }
}

class ReferenceDocuments : public TavrinTest {};

TEST_F(ReferenceDocuments, PagesAtImportAndThroughSaves)
{
    ReferenceKind documents(QStringLiteral("documents"));
    const QString fixtures = QStringLiteral(TAVRIN_REFERENCE_CORPUS);
    // Word's own files go through LibreOffice, whose version would decide their pages: the same
    // documents come in here as the RTF and HTML LibreOffice wrote of them.
    for (const char* folder : {"foreign", "html", "richtext"})
        importFolder(documents, fixtures + QLatin1Char('/') + QLatin1String(folder), QLatin1String(folder) + QLatin1Char('-'));
    const QDir richtext(fixtures + QStringLiteral("/richtext"));
    for (const QString& build : richtext.entryList({QStringLiteral("stored-*")}, QDir::Dirs, QDir::Name)) {
        if (build == QLatin1String("stored-sources")) continue;
        for (const QFileInfo& file : QDir(richtext.filePath(build)).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            documents.check(build + QLatin1Char('-') + file.fileName(), storedOpened(file.filePath()));
    }
    // The sources of the stored documents, imported as their builds imported them.
    importFolder(documents, richtext.filePath(QStringLiteral("stored-sources")), QStringLiteral("stored-sources-"));
    // The generated corpus (corpus/make-documents): LibreOffice's RTF and HTML of its sources,
    // Word's RTF, and HTML as mail programs and browsers save it; each page also held beside
    // LibreOffice's own.
    const QString corpus = QStringLiteral(TAVRIN_REFERENCE_DIR "/corpus/documents");
    Likeness likeness(corpus);
    importFolder(documents, corpus, QStringLiteral("corpus-"), &likeness);
    documents.finish();
    likeness.finish();
}

} // namespace
