/*
 * Puts words beside two pictures in each of four ways and at each of three places, then follows
 * them through Save and through print. The first half reads the saved document back and counts
 * pictures and fields. The second half reopens the item in a new window and prints it to a PDF
 * queue through a wrapper that keeps the PDF it was given. The words are looked for in that kept
 * PDF, and the pictures are counted as red pixels in the PDF the queue produced. Without the queue
 * the second half is skipped.
 */
#include "DesignerImportKit.h"
#include "MergeFields.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "PictureBytes.h"
#include "StationeryMerge.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Text of any kind put beside a picture at the start of a document stays text: the field, the
// typed, pasted or inserted words come back as themselves after Save, and the page holds two pictures.
enum class Insertion { Field, Typed, Pasted, TextFile };
enum class Place { Before, Between, After };

struct BesideCase {
    const char* name;
    Insertion insertion;
    Place place;
};

// GoogleTest finds this by its argument type and prints the case's name in place of its raw bytes.
void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

// A one inch by half an inch red picture.
QByteArray redPicture() { return tavrin::test::rtfPictureGroup(Qt::red, 96, 48, 1440, 720); }

// Two pictures alone on the first line, a greeting below.
QString twoPicturesRtf()
{
    return QString::fromLatin1("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\paperw12240\\paperh15840"
                               "\\margl1440\\margr1440\\margt1440\\margb1440\n\\pard\\f0\\fs24 " +
                               redPicture() + redPicture() + "\\par Dear friend\\par}");
}

// Counts the placeholder characters, not the fragments, because Qt can join neighbouring pictures
// of equal format into one fragment. The two equal pictures here could otherwise count as one.
int picturesIn(const QTextDocument& doc)
{
    int count = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                count += int(it.fragment().text().count(QChar::ObjectReplacementCharacter));
    return count;
}

QStringList fieldTexts(const QTextDocument& doc)
{
    QStringList texts;
    for (const FieldInfo& f : MergeFields::fields(doc))
        texts.append(f.text);
    return texts;
}

// Pixels of the pictures' red as the queue's page renders it in grey.
int picturePixels(const QImage& grey)
{
    constexpr int red = 76;   // pure red's luma, 0.299 × 255, as poppler renders it in grey
    int count = 0;
    // Grey levels from 70 to 82 count as red. Black text at 0 and white paper at 255 fall outside,
    // though a few smoothed edges of letters may fall inside.
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            count += std::abs(qGray(grey.pixel(x, y)) - red) <= 6;
    return count;
}

class TextBesidePicturesTest : public DesignerImportTest, public ::testing::WithParamInterface<BesideCase> {
protected:
    // Cleared here as well because the test sets a wrapper that is local to its body, and a failed
    // ASSERT may leave that body at any point after it.
    void TearDown() override
    {
        setPrinting(nullptr);
        DesignerImportTest::TearDown();
    }

    // The window has to be active before its editor can become the application's focus widget,
    // which is where insert sends its keys.
    std::unique_ptr<frmStationeryDesign> openFocused(const QString& rtf)
    {
        auto window = openItem(rtf);
        QApplication::setActiveWindow(window.get());
        window->editor()->setFocus();
        QApplication::processEvents();
        return window;
    }

    // The words the case puts in, as the user does it.
    QString insert(frmStationeryDesign& window, Insertion insertion)
    {
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(focused, nullptr);
        switch (insertion) {
        case Insertion::Field:
            window.runTool("smnuFields", "btnName");
            return StationeryMerge::guestNameField();
        case Insertion::Typed:
            QTest::keyClicks(focused, QStringLiteral("Hello there"));
            return QStringLiteral("Hello there");
        case Insertion::Pasted:
            QGuiApplication::clipboard()->setText(QStringLiteral("Pasted words"));
            QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("Pasted words");
        case Insertion::TextFile:
            insertThroughTheMenu(window, writeFile("words.txt", "Words from a file"));
            return QStringLiteral("Words from a file");
        }
        return {};
    }

    // A picture takes up one character, so with two of them at the start position 0 is before
    // both, 1 is between them and 2 is after both, still on the first line.
    static int position(Place place) { return place == Place::Before ? 0 : place == Place::Between ? 1 : 2; }
};

TEST_P(TextBesidePicturesTest, StaysTextInTheSavedDocumentAndOnThePrintedPage)
{
    auto window = openFocused(twoPicturesRtf());
    // The number is copied now because the window, and the session with it, is gone before the
    // item is reopened.
    const long id = window->session().paper().DocID();
    placeCaret(*window, position(GetParam().place));
    const QString words = insert(*window, GetParam().insertion);
    const QString expected = QStringLiteral("Dear friend");
    window->runTool("barStandard", "btnSave");
    const auto back = stored(*window);
    window.reset();
    EXPECT_EQ(picturesIn(*back), 2);
    EXPECT_TRUE(back->toPlainText().contains(words)) << back->toPlainText().toStdString();
    // Only an inserted field may come back as a field. Typed, pasted and file words must leave the
    // list empty.
    EXPECT_EQ(fieldTexts(*back), GetParam().insertion == Insertion::Field ? QStringList{words} : QStringList{});

    // Reopened and printed: two pictures' worth of red on the page, the words in the text.
    setPrinting(nullptr);
    Printing& cups = printing();
    // The checks on the saved document have already run by now, so a machine without the queue
    // still tests that half.
    if (!cups.printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const QString kept = QDir(dataFolder()).filePath("given.pdf");
    KeepingPrinting keeping(cups, kept);
    setPrinting(&keeping);
    frmStationeryDesign reopened(id, typeId, 0, QStringLiteral("Smith Wedding"), partyId);
    reopened.load();
    EXPECT_EQ(picturesIn(reopened.session().document()), 2);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    reopened.runTool("mnuFile", "btnPrint");
    const auto landed = queue.waitForJob(QStringLiteral("*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    // About 10000 red pixels are expected, give or take 2000, so a page with one picture (5000) or
    // three (15000) fails.
    const PageInk ink(landed.path);
    // Removed before the rendering is checked, so that a failure leaves no file behind in the
    // queue's folder.
    QFile::remove(landed.path);
    ASSERT_TRUE(ink.ok());
    // One picture is an inch by half an inch: 100 × 50 pixels at 100 dpi.
    EXPECT_NEAR(picturePixels(ink.image()), 2 * 100 * 50, 2 * 100 * 50 / 5);
    // The PDF gives its text word by word, so the words are joined with single spaces before
    // phrases such as "Dear friend" are looked for.
    QStringList printed;
    for (const PdfWord& word : pdfWords(kept))
        printed.append(word.text);
    EXPECT_TRUE(printed.join(u' ').contains(words)) << printed.join(u' ').toStdString();
    EXPECT_TRUE(printed.join(u' ').contains(expected)) << printed.join(u' ').toStdString();
}

const BesideCase kBeside[] = {
    {"FieldBefore", Insertion::Field, Place::Before},   {"FieldBetween", Insertion::Field, Place::Between},
    {"FieldAfter", Insertion::Field, Place::After},     {"TypedBefore", Insertion::Typed, Place::Before},
    {"TypedBetween", Insertion::Typed, Place::Between}, {"TypedAfter", Insertion::Typed, Place::After},
    {"PastedBefore", Insertion::Pasted, Place::Before}, {"PastedBetween", Insertion::Pasted, Place::Between},
    {"PastedAfter", Insertion::Pasted, Place::After},   {"TextFileBefore", Insertion::TextFile, Place::Before},
    {"TextFileBetween", Insertion::TextFile, Place::Between}, {"TextFileAfter", Insertion::TextFile, Place::After},
};

// GoogleTest allows only letters, digits and underscores in these names, which is why the table's
// names have no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TextBesidePicturesTest, ::testing::ValuesIn(kBeside),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
