#pragma once
#include <QFont>
#include <QList>
#include <QString>

namespace tavrin::reports {

// A text shaped once and cut at every place a line may end, as QTextLayout wraps it: a line made
// of whole segments has its width without shaping again, at this size or scaled to another
// (unhinted, a text's width grows with its size to within a few twips).
class LineSegments {
public:
    LineSegments(const QFont& font, const QString& text);

    // False where the segments cannot stand for the lines: another font stands in for a character
    // (its height changes the lines'), or some of the text runs right to left.
    bool scalable() const { return scalable_; }
    double points() const { return points_; }
    // The width of the whole text, at the size it was shaped at (where scalable()).
    double advance() const { return advance_; }
    int count() const { return int(segments_.size()); }
    // Where a segment ends in the text, its trailing blanks included.
    int end(int segment) const { return segments_.at(segment).end; }
    // The width of a line from one segment to another, the last one's trailing blanks left out.
    double width(int first, int last, double points) const;

private:
    struct Segment {
        int end;
        double left;    // where it starts on one line
        double inked;   // its width without its trailing blanks
    };
    double points_;
    double advance_ = 0;
    QList<Segment> segments_;
    bool scalable_ = true;
};

} // namespace tavrin::reports
