#pragma once
#include "DesignerWindowKit.h"
#include "PageRenderer.h"
#include "PdfQueue.h"
#include "RtfReader.h"
#include "WordConverter.h"
#include "frmPrintPreview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QTextLayout>
#include <QTextTable>
#include <functional>

namespace tavrin::test {

#define NEEDS_SOFFICE()                                                                                                \
    if (WordConverter::sofficePath().isEmpty())                                                                        \
    GTEST_SKIP() << "LibreOffice is not installed"

// Files brought into the real designer through its menu, saved, and read back as stored.
class DesignerImportTest : public DesignerWindowTest {
protected:
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // `source` converted by LibreOffice to `filter`, in a folder of its own.
    QString converted(const QString& source, const QString& filter)
    {
        const QString out = dataFolder() + QStringLiteral("/made");
        QDir().mkpath(out);
        QString error;
        const QString made = WordConverter::convert(source, filter, out, &error);
        EXPECT_FALSE(made.isEmpty()) << error.toStdString();
        return made;
    }

    // Save, close the designer and open the item in it again.
    std::unique_ptr<frmStationeryDesign> saveAndReopen(std::unique_ptr<frmStationeryDesign> window)
    {
        window->runTool("barStandard", "btnSave");
        const long id = window->session().paper().DocID();
        window.reset();
        auto again = std::make_unique<frmStationeryDesign>(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
        again->load();
        again->show();
        return again;
    }

    // The item's stored document, read back.
    std::unique_ptr<QTextDocument> stored(frmStationeryDesign& window)
    {
        auto back = RichDocument::create();
        RtfReader::read(item(window.session().paper().DocID()).value("Document").toString().toLatin1(), *back);
        return back;
    }

    // The item merged for one guest and printed from the print preview to the TavrinPDF
    // queue, as the stationery screen prints it: the queue's file, the document the queue was
    // given kept as `given`; empty when the queue gave none.
    QString printedMerged(long item, const QString& given)
    {
        addRecipient(item, QStringLiteral("Ann Archer"), true);
        // As the stationery screen shows the item: its document on the item's own page.
        const QSqlRecord row = this->item(item);
        auto stored = RichDocument::create();
        RtfReader::read(row.value("Document").toString().toLatin1(), *stored);
        RichDocument::setPageSetup(*stored, {row.value("Width").toInt(), row.value("Height").toInt(), row.value("LeftMargin").toInt(),
                                             row.value("TopMargin").toInt(), row.value("RightMargin").toInt(),
                                             row.value("BottomMargin").toInt()});
        setPrinting(nullptr);
        Printing& cups = printing();
        if (!cups.printers().contains(QStringLiteral("TavrinPDF"))) {
            ADD_FAILURE() << "no TavrinPDF queue (scripts/cups-queue)";
            return {};
        }
        KeepingPrinting keeping(cups, given);
        setPrinting(&keeping);
        frmPrintPreview preview;
        EXPECT_TRUE(preview.load(*stored, item, true));
        preview.show();
        const PdfQueueTurn queue;
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        QTest::mouseClick(preview.findChild<QPushButton*>("printButton"), Qt::LeftButton);
        const auto landed = queue.waitForJob(QStringLiteral("*.pdf"));
        setPrinting(nullptr);
        if (landed.path.isEmpty())
            ADD_FAILURE() << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
        return landed.path;
    }

public:
    // Every table at every depth, in the order the tables start.
    static QList<QTextTable*> tablesOf(const QTextDocument& doc)
    {
        QList<QTextTable*> tables;
        std::function<void(QTextFrame*)> collect = [&](QTextFrame* frame) {
            for (QTextFrame* child : frame->childFrames()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    tables.append(table);
                collect(child);
            }
        };
        collect(doc.rootFrame());
        return tables;
    }

    static QTextBlock blockWith(const QTextDocument& doc, const QString& text)
    {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.text().contains(text))
                return b;
        return {};
    }

    // Where the text `text` begins and ends on its line, in twips from the page's left edge.
    static std::pair<qreal, qreal> textSpan(const QTextDocument& doc, const QString& text)
    {
        const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
        if (found.isNull())
            return {-1, -1};
        const QTextBlock block = found.block();
        const int from = found.selectionStart() - block.position(), to = found.selectionEnd() - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(from);
        const qreal origin = PageRenderer::blockOrigin(doc, block).x();
        return {origin + line.cursorToX(from), origin + line.cursorToX(to)};
    }

    static qreal textLeft(const QTextDocument& doc, const QString& text) { return textSpan(doc, text).first; }

    // Where the text `text` stands, as tall as its line, in twips from the first page's
    // top-left corner; null when it is not there.
    static QRectF textBox(const QTextDocument& doc, const QString& text)
    {
        const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
        if (found.isNull())
            return {};
        const auto [from, to] = textSpan(doc, text);
        const QTextBlock block = found.block();
        const QTextLine line = block.layout()->lineForTextPosition(found.selectionStart() - block.position());
        const qreal top = PageRenderer::blockOrigin(doc, block).y() + line.y();
        return QRectF(QPointF(from, top), QPointF(to, top + line.height()));
    }

    static QString cellText(QTextTable* table, int row, int column)
    {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    }

    static QTextTable* tableOf(const QTextDocument& doc)
    {
        for (QTextFrame* frame : doc.rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                return table;
        return nullptr;
    }

    // Pixels of two pages of the same size whose colours differ by more than `tolerance` in a channel.
    static int differingPixels(const QImage& a, const QImage& b, int tolerance = 40)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                count += std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance ||
                         std::abs(p.blue() - q.blue()) > tolerance;
            }
        return count;
    }

    // Pixels within a few steps of `colour`.
    static int pixelsLike(const QImage& page, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor p = page.pixelColor(x, y);
                count += std::abs(p.red() - colour.red()) <= 12 && std::abs(p.green() - colour.green()) <= 12 &&
                         std::abs(p.blue() - colour.blue()) <= 12;
            }
        return count;
    }

protected:
    // A page as the editor draws it, at 100 % unless asked otherwise.
    static QImage screenPage(const QTextDocument& doc, int page = 0, qreal zoom = 100)
    {
        const QSizeF size = doc.pageSize() / 15 * zoom / 100;
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PageRenderer::renderPage(painter, doc, page, zoom);
        return image;
    }
};

} // namespace tavrin::test
