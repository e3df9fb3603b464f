#pragma once
#include "PageInk.h"
#include "ReportApi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::reports::test {

// Renders page `index` of the document's PDF and expects every turned text to ink its own
// box and nothing beside it. The box is searched 5 pt wider each side, and a little shorter so
// that its border rules stay out. Returns how many turned texts were looked at.
inline int expectTurnedTextsInTheirBoxes(const IReportDocument& doc, int index = 0)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("turned.pdf"));
    doc.exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
    const tavrin::test::PageInk ink(pdf, index + 1);
    EXPECT_TRUE(ink.ok()) << "the page was not rendered";
    if (!ink.ok()) return 0;
    int turned = 0;
    for (const PageItem& it : doc.page(index).items) {
        if (it.kind != PageItem::Kind::Text || it.angle == 0 || it.text.trimmed().isEmpty()) continue;
        ++turned;
        const QRectF box(it.rect.left() / 20.0, it.rect.top() / 20.0, it.rect.width() / 20.0, it.rect.height() / 20.0);
        const QRectF found = ink.inkBox(box.adjusted(-5, 2, 5, -2));
        const auto where = [](const QRectF& r) {
            return QStringLiteral("%1,%2 %3x%4 pt").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
        };
        if (found.isNull())
            ADD_FAILURE() << it.text.toStdString() << ": no ink in its box " << where(box);
        else
            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(found))
                << it.text.toStdString() << ": ink " << where(found) << " outside its box " << where(box);
    }
    return turned;
}

} // namespace tavrin::reports::test
