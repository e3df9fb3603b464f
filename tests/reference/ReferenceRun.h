#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin::test {

// One kind of output of the reference run (names, numbers, documents, ...): each case gives a
// few lines of text, held against tests/reference/expected/<kind>/<case>.txt. With
// TAVRIN_REFERENCE_WRITE set to a folder, the lines are written to <folder>/<kind>/<case>.txt
// instead and the files of cases no longer run are removed: that is how outputs are blessed.
class ReferenceKind {
public:
    explicit ReferenceKind(const QString& kind);
    ReferenceKind(const ReferenceKind&) = delete;
    ReferenceKind& operator=(const ReferenceKind&) = delete;

    // A failure names the case and shows the first lines that differ.
    void check(const QString& caseName, const QStringList& lines);
    // After the last case: a kept file whose case no longer runs fails too (or, when writing,
    // is removed), and a kind with cases that differ ends on one line that counts them and
    // names the first few.
    void finish();

private:
    QString kind_, folder_;
    bool writing_ = false;
    QSet<QString> seen_;
    QStringList differing_;
};

// The lines that differ between what was kept and what came now, in the unified form: hunks
// of "-" (kept) and "+" (now) lines with a line of context, at most `hunks` of them. Each hunk's
// header names the stage it falls in: the last kept line at or above it that starts "== ".
QString lineDifferences(const QStringList& kept, const QStringList& now, int hunks = 4);

// A length in points to the nearest half point, as the outputs write it ("12", "12.5", "-3").
QString halfPoints(double points);

} // namespace tavrin::test
