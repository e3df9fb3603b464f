/*
 * Measures the stationery designer on long documents: opening one, and typing into one. A document
 * is built in memory, written as RTF into a fresh copy of the shipped database, and read back by
 * the window through the item's id, so loading goes the same way as for a stored item. The
 * settings file and database must be in place before the context and the window are made.
 */
#include "AppContext.h"
#include "CDBConnection.h"
#include "MergeFields.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "RtfWriter.h"
#include "Settings.h"
#include "TestEnvironment.h"
#include "StationeryDesignSession.h"
#include "frmStationeryDesign.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// `pages` Letter pages, each with formatted paragraphs, a 4 x 3 table, a picture and a
// merge field.
std::unique_ptr<QTextDocument> document(int pages)
{
    // Builds everything through one cursor that moves forward, so the order of the calls is the
    // order on the page.
    auto doc = RichDocument::create();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QTextCursor c(doc.get());
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (int page = 0; page < pages; ++page) {
        // The first page gets no break, which would otherwise leave an empty page in front of it.
        if (page > 0)
            c.insertBlock(newPage);
        c.insertText(QStringLiteral("Dear "));
        MergeFields::insertField(c, QStringLiteral("<Guest's Name Here>"), QStringLiteral("<Guest's Name Here>"));
        for (int p = 0; p < 6; ++p) {
            // The explicit plain format matters: insertBlock() without one copies the current
            // block's format, page break included, and would put every paragraph on a page of its
            // own.
            c.insertBlock(QTextBlockFormat());
            // Pages count from 0 here, so the twentieth page reads "page 19"; the keystroke
            // benchmark searches for that text.
            c.insertText(QStringLiteral("Paragraph %1 of page %2: we are delighted to invite you to the celebration, "
                                        "with dinner, music and dancing until late. ").arg(p).arg(page).repeated(2));
        }
        c.insertBlock(QTextBlockFormat());
        QTextTable* table = c.insertTable(4, 3, QTextTableFormat());
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 3; ++col)
                table->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("Row %1 col %2").arg(r).arg(col));
        // insertTable() leaves the cursor in the first cell. One past the table's last position is
        // the block after it, where the picture belongs.
        c.setPosition(table->lastPosition() + 1);
        // A new name per page makes every picture a resource of its own, though they share the
        // same pixels.
        const QString name = RichDocument::newImageName();
        doc->addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat image;
        image.setName(name);
        // 1440 by 1080 keeps the 4:3 shape of the 64 x 48 picture.
        image.setWidth(RichDocument::pixels(1440));
        image.setHeight(RichDocument::pixels(1080));
        c.insertImage(image);
    }
    return doc;
}

struct DesignerBenchData {
    // Declared before the context so that it is destroyed after it, and the folder outlives its
    // user.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    long itemId = 0;

    explicit DesignerBenchData(int pages)
    {
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        test::copyShippedDatabase(dir.path());
        context = std::make_unique<AppContext>();
        context->setAppDataPath(dir.path());
        CDBConnection cnn(dir.path());
        const long partyId = long(cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (10, 'Bash')")));
        // RTF is bytes; fromLatin1 turns each into one character, so none is lost or merged. The
        // type 14 is also what both benchmarks pass to the window.
        itemId = long(cnn.insert(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, "
                                                "Document) VALUES (?, 14, 'Program', ?)"),
                                 {qlonglong(partyId), QString::fromLatin1(RtfWriter::write(*document(pages)))}));
    }
};

// The designer opened on an item of 20 pages, shown and painted once.
void BM_DesignerOpenItem20Pages(benchmark::State& state)
{
    DesignerBenchData data(20);
    for (auto _ : state) {
        // Local to the loop body, so destroying the window is part of the measured time.
        frmStationeryDesign window(data.itemId, 14, 0, QString(), 0);
        window.resize(1200, 900);
        window.load();
        window.show();
        window.editor()->viewport()->repaint();
        window.hide();
    }
}
BENCHMARK(BM_DesignerOpenItem20Pages)->Unit(benchmark::kMillisecond);

// A keystroke on page 20 of a 50-page document until the editor has repainted.
void BM_DesignerKeystrokePage20Of50(benchmark::State& state)
{
    DesignerBenchData data(50);
    frmStationeryDesign window(data.itemId, 14, 0, QString(), 0);
    window.resize(1200, 900);
    window.load();
    window.show();
    QApplication::processEvents();   // shown and exposed, so repaint() paints
    PagedView* editor = window.editor();
    // The match comes back selected, and its page is painted once before the loop so that the
    // first keystroke does not pay for the jump there.
    QTextCursor cursor = window.session().document().find(QStringLiteral("Paragraph 2 of page 19:"));
    editor->setTextCursor(cursor);
    editor->viewport()->repaint();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        // sendEvent() delivers the key at once instead of queuing it, so its handling falls inside
        // the timed pass. The text grows with every pass.
        QApplication::sendEvent(editor, &press);
        editor->viewport()->repaint();
    }
    state.counters["page"] = editor->cursorPage();
}
BENCHMARK(BM_DesignerKeystrokePage20Of50)->Unit(benchmark::kMillisecond);

} // namespace
