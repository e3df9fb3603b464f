#include "DesignerImportKit.h"
#include "EvenPatch.h"
#include "PageInk.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// An A4 invitation made in LibreOffice: a picture of 8 × 4 cm in one even green, then a
// heading, a greeting, a paragraph, a table and a list, the picture wrapped each way; or a
// document the designer stored, as a build of it wrote it.
QString invitation(const char* name)
{
    const bool stored = QLatin1String(name).startsWith(u"stored-");
    return QStringLiteral(TAVRIN_FIXTURES_DIR) + (stored ? QStringLiteral("/richtext/") : QStringLiteral("/foreign/")) +
           QLatin1String(name);
}

constexpr QSizeF kPicturePoints(8 / 2.54 * 72, 4 / 2.54 * 72);
constexpr QSizeF kFixedPicturePoints(5 / 2.54 * 72, 3 / 2.54 * 72);   // the stored letters' fixed picture
constexpr int kPictureGrey = 180;      // the green, #80e080, in grey
constexpr qreal kLeftMargin = 2 / 2.54 * 72, kTextWidth = 17 / 2.54 * 72;

enum class Wrap {
    Above,        // top and bottom: every line below the picture
    TextRight,    // square, the picture at the left
    TextLeft,     // square, the picture at the right
    AtItsPlace,   // text on both sides, which the designer cannot wrap: its place and size
};

struct WrapCase {
    const char* name;
    const char* file;
    Wrap wrap;
    bool placed = true;   // LibreOffice's HTML of a picture above its text floats it left, off its place
    QSizeF size = kPicturePoints;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// A drawn first page: its image, how many dots a point is, and where some words stand (points).
struct Drawn {
    QImage image;
    qreal dotsPerPoint = 1;
    QHash<QString, QRectF> words;

    QRectF points(const QRect& dots) const
    {
        return QRectF(QPointF(dots.left(), dots.top()) / dotsPerPoint, QSizeF(dots.width(), dots.height()) / dotsPerPoint);
    }
};

const QStringList kCheckedWords = {QStringLiteral("Garden"), QStringLiteral("Dear"), QStringLiteral("would"),
                            QStringLiteral("When"), QStringLiteral("chair")};

class DesignerPictureWrapTest : public DesignerImportTest, public ::testing::WithParamInterface<WrapCase> {
protected:
    void TearDown() override
    {
        setPrinting(nullptr);
        DesignerImportTest::TearDown();
    }

    // The item whose stored document is the file's, on A4 with 2 cm margins, open in the designer.
    std::unique_ptr<frmStationeryDesign> openStored(const QString& path)
    {
        const long id = addNamedItem(QStringLiteral("Invitation"), QString::fromLatin1(readAll(path)));
        db().execute("UPDATE StationerySetup SET LeftMargin = 1134, RightMargin = 1134, TopMargin = 1134, "
                     "BottomMargin = 1134 WHERE StationeryID = ?",
                     {qlonglong(id)});
        auto window = std::make_unique<frmStationeryDesign>(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
        window->load();
        window->show();
        return window;
    }

    // The designer's own painted view, its first page from the top; its words where the layout put them.
    static Drawn grabbed(frmStationeryDesign& window)
    {
        PagedView* view = window.editor();
        view->resize(1100, 1300);
        view->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        Drawn page;
        page.image = shot.copy(view->pageRect(0).intersected(shot.rect()));
        page.dotsPerPoint = 20.0 / 15 * view->zoom() / 100;
        for (const QString& word : kCheckedWords)
            if (const QRectF twips = textBox(*view->document(), word); !twips.isNull())
                page.words.insert(word, QRectF(twips.topLeft() / 20, twips.bottomRight() / 20));
        return page;
    }

    // The item merged for one guest and printed from the print preview to the TavrinPDF queue:
    // the queue's page, the words where the document given to the queue has them.
    Drawn mergedAndPrinted(long item)
    {
        const QString given = dataFolder() + QStringLiteral("/given.pdf");
        const QString queued = printedMerged(item, given);
        if (queued.isEmpty())
            return {};
        Drawn page;
        page.image = PageInk(queued, 1, 144).image();
        QFile::remove(queued);
        page.dotsPerPoint = 2;
        for (const PdfWord& word : pdfWords(given))
            if (kCheckedWords.contains(word.text) && !page.words.contains(word.text))
                page.words.insert(word.text, word.box);
        return page;
    }

    // The picture at the file's size, no text under it or over it, and the text round it as
    // its wrap has it.
    static void expectWrapped(const Drawn& page, const std::string& where)
    {
        const QRect dots = evenPatch(page.image, kPictureGrey, int(GetParam().size.height() * page.dotsPerPoint / 2));
        ASSERT_FALSE(dots.isNull()) << where << ": no picture";
        const QRectF box = page.points(dots);
        EXPECT_NEAR(box.width(), GetParam().size.width(), 3) << where << ": the picture's width";
        EXPECT_NEAR(box.height(), GetParam().size.height(), 3) << where << ": the picture's height";
        EXPECT_EQ(darkDots(page.image, dots.adjusted(2, 2, -2, -2)), 0) << where << ": text ink inside the picture";
        ASSERT_EQ(page.words.size(), kCheckedWords.size()) << where << ": words missing";
        for (const auto& [word, at] : page.words.asKeyValueRange())
            EXPECT_FALSE(at.adjusted(1, 1, -1, -1).intersects(box)) << where << ": " << word.toStdString() << " under the picture";
        const QRectF heading = page.words.value(QStringLiteral("Garden"));
        const WrapCase& c = GetParam();
        switch (c.wrap) {
        case Wrap::Above:
            for (const auto& [word, at] : page.words.asKeyValueRange())
                EXPECT_GE(at.top(), box.bottom() - 1) << where << ": " << word.toStdString() << " beside the picture";
            break;
        case Wrap::TextRight:
            EXPECT_GE(heading.left(), box.right()) << where << ": the heading left of the picture";
            EXPECT_LT(heading.top(), box.bottom()) << where << ": the heading below the picture";
            break;
        case Wrap::TextLeft:
            EXPECT_LE(heading.right(), box.left()) << where << ": the heading right of the picture";
            EXPECT_LT(heading.top(), box.bottom()) << where << ": the heading below the picture";
            break;
        case Wrap::AtItsPlace:
            break;
        }
        if (!c.placed)
            return;
        const qreal across = c.wrap == Wrap::TextRight  ? box.left() - kLeftMargin
                             : c.wrap == Wrap::TextLeft ? kLeftMargin + kTextWidth - box.right()
                                                        : box.center().x() - (kLeftMargin + kTextWidth / 2);
        EXPECT_NEAR(across, 0, 3) << where << ": the picture off its place across";
    }
};

// In the designer as imported (or as stored by a build before), after Save and on the merged
// copy the queue printed.
TEST_P(DesignerPictureWrapTest, KeepsItsWrapAndSizeOnScreenAndOnPaper)
{
    const QString file = QLatin1String(GetParam().file);
    if (file.endsWith(u".docx"))
        NEEDS_SOFFICE();
    std::unique_ptr<frmStationeryDesign> window;
    if (file.startsWith(u"stored-")) {
        window = openStored(invitation(GetParam().file));
    } else {
        window = openItem(letterRtf(QStringLiteral("Old")));
        importThroughTheMenu(*window, invitation(GetParam().file));
    }
    ASSERT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.lastText().toStdString();
    expectWrapped(grabbed(*window), file.startsWith(u"stored-") ? "opened" : "on the screen");
    const long id = window->session().paper().DocID();
    window = saveAndReopen(std::move(window));
    expectWrapped(grabbed(*window), "reopened");
    window.reset();
    expectWrapped(mergedAndPrinted(id), "merged and printed");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DesignerPictureWrapTest,
    ::testing::Values(WrapCase{"AboveDocx", "picture-above.docx", Wrap::Above},
                      WrapCase{"AboveRtf", "picture-above.rtf", Wrap::Above},
                      WrapCase{"AboveHtml", "picture-above-libreoffice.html", Wrap::Above, false},
                      WrapCase{"TextRightDocx", "picture-left.docx", Wrap::TextRight},
                      WrapCase{"TextRightRtf", "picture-left.rtf", Wrap::TextRight},
                      WrapCase{"TextRightHtml", "picture-left-libreoffice.html", Wrap::TextRight},
                      WrapCase{"TextLeftDocx", "picture-right.docx", Wrap::TextLeft},
                      WrapCase{"TextLeftRtf", "picture-right.rtf", Wrap::TextLeft},
                      WrapCase{"TextLeftHtml", "picture-right-libreoffice.html", Wrap::TextLeft},
                      WrapCase{"BothSidesDocx", "picture-parallel.docx", Wrap::AtItsPlace},
                      WrapCase{"BothSidesRtf", "picture-parallel.rtf", Wrap::AtItsPlace},
                      // Text on both sides, which the designer cannot wrap, goes on the side with room.
                      WrapCase{"SquareLeftDocx", "picture-square-left.docx", Wrap::TextRight},
                      WrapCase{"SquareLeftRtf", "picture-square-left.rtf", Wrap::TextRight},
                      WrapCase{"TightLeftDocx", "picture-tight-left.docx", Wrap::TextRight},
                      WrapCase{"TightLeftRtf", "picture-tight-left.rtf", Wrap::TextRight},
                      WrapCase{"SquareRightDocx", "picture-square-right.docx", Wrap::TextLeft},
                      WrapCase{"SquareRightRtf", "picture-square-right.rtf", Wrap::TextLeft},
                      // Stored by builds before: the designer's fixed picture above its text; a
                      // picture that came in square on both sides at the left beside its text, as
                      // 5b46d53 showed it (349a45a, which showed it above, wrote it alike), and
                      // above it where 641e937 showed and stored it so.
                      WrapCase{"Stored349a45aFixed", "stored-349a45a/fixed-top.rtf", Wrap::Above, false, kFixedPicturePoints},
                      WrapCase{"Stored5b46d53Fixed", "stored-5b46d53/fixed-top.rtf", Wrap::Above, false, kFixedPicturePoints},
                      WrapCase{"Stored641e937Fixed", "stored-641e937/fixed-top.rtf", Wrap::Above, false, kFixedPicturePoints},
                      WrapCase{"Stored349a45aSquareLeft", "stored-349a45a/picture-square-left.rtf", Wrap::TextRight},
                      WrapCase{"Stored5b46d53SquareLeft", "stored-5b46d53/picture-square-left.rtf", Wrap::TextRight},
                      WrapCase{"Stored641e937SquareLeft", "stored-641e937/picture-square-left.rtf", Wrap::Above, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
