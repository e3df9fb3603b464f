#pragma once
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tavrin::test {

// One page of a PDF rendered by pdftoppm, to see where the ink landed: a printed job has no
// text layer, and a text layer says nothing about clipping or turning. Every rectangle is in
// points (1/72 inch) from the page's top-left corner as the page is shown (after any /Rotate).
class PageInk {
public:
    explicit PageInk(const QString& pdf, int page = 1, int dpi = 100);

    bool ok() const { return !image_.isNull(); }
    QSizeF size() const { return size_; }                 // points, as shown
    bool landscape() const { return size_.width() > size_.height(); }
    QRectF page() const { return {QPointF(0, 0), size_}; }
    const QImage& image() const { return image_; }

    // The smallest rectangle holding every inked pixel inside `region` (null when it is blank).
    QRectF inkBox(const QRectF& region) const;
    QRectF inkBox() const { return inkBox(page()); }
    bool blank(const QRectF& region) const { return inkBox(region).isNull(); }

    // The inked stretches crossed by a line across the page at `at` points: a horizontal line
    // that far down (Qt::Horizontal) or a vertical one that far across, in points along it,
    // first to last. A rule the line crosses is one stretch as wide as the rule.
    QList<QPair<qreal, qreal>> inkRuns(Qt::Orientation line, qreal at) const;

    // A part of the page given in fractions of its width and height, e.g. the top-left quarter
    // is part(0, 0, 0.5, 0.5).
    QRectF part(qreal left, qreal top, qreal right, qreal bottom) const;

    // Turns the rendered page clockwise by a multiple of 90 degrees: a landscape page that a
    // queue put on portrait paper is turned back to be compared with the page as laid out.
    void turnClockwise(int degrees);

    static int pageCount(const QString& pdf);

    // The page rendered in colour, as it is shown: where a rule's colour is what is checked.
    static QImage colourImage(const QString& pdf, int page = 1, int dpi = 100);

private:
    QImage image_;
    QSizeF size_;
};

// A word of a PDF's text layer with its box in points from the page's top-left corner, as
// `pdftotext -bbox` reads it.
struct PdfWord {
    QString text;
    QRectF box;
};
QList<PdfWord> pdfWords(const QString& pdf, int page = 1);
// The words' boxes by their text, for a page whose words are each on it once.
QHash<QString, QRectF> pdfWordBoxes(const QString& pdf, int page = 1);

// A run of a PDF's text in one font, as `pdftohtml -xml` reads it: its size in points and
// whether the font drawing it is a bold or an italic one.
struct PdfRun {
    QString text;
    QString font;
    qreal size = 0;
    bool bold = false;
    bool italic = false;
};
QList<PdfRun> pdfRuns(const QString& pdf, int page = 1);

// The fonts a PDF draws with, as `pdffonts` names them, without a subset's tag ("ABCDEF+"),
// each once, sorted.
QStringList pdfFonts(const QString& pdf);

} // namespace tavrin::test
