#pragma once
#include "ReportApi.h"
#include "PageInk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::reports::test {

// A landscape report's first page as exported to PDF: its footer's "# of ##" stands at the
// middle of the page and the footer's rule runs to the right end of the printable width, as on
// a portrait page, rather than stopping about 8.5" across.
inline void expectFooterAcrossLandscapePage(const IReportDocument& doc)
{
    using namespace tavrin::test;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("landscape.pdf");
    doc.exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
    const PageInk ink(pdf);
    ASSERT_TRUE(ink.ok());
    ASSERT_TRUE(ink.landscape());
    const PdfWord* of = nullptr;
    const QList<PdfWord> words = pdfWords(pdf);
    for (const PdfWord& w : words)
        if (w.text == QLatin1String("of") && w.box.top() > ink.size().height() - 72) of = &w;
    ASSERT_NE(of, nullptr) << "no \"of\" in the footer";
    EXPECT_NEAR(of->box.center().x(), ink.size().width() / 2, 36);
    qreal ruleEnd = 0;
    for (qreal y = of->box.top() - 8; y < of->box.top(); y += 0.5)
        for (const auto& run : ink.inkRuns(Qt::Horizontal, y))
            if (run.second - run.first > 300) ruleEnd = qMax(ruleEnd, run.second);
    EXPECT_GT(ruleEnd, ink.size().width() - 18) << "the footer's rule ends at " << ruleEnd << " pt";
}

} // namespace tavrin::reports::test
