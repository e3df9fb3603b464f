#pragma once
#include <QDateTime>
#include <QLockFile>
#include <QString>

namespace tavrin::test {

// The cups-pdf queue "TavrinPDF" writes every job into one folder, ~/PDF, which all the test
// processes running at once share. A test that prints there takes the queue for itself first,
// so the file it then waits for can only be its own job's, and it is read only once whole.
class PdfQueueTurn {
public:
    PdfQueueTurn();   // waits while another test has the queue

    struct Landed {
        QString path;   // empty when nothing came within a minute
        QString info;   // pdfinfo's summary of the file
    };
    // The file of this turn's job: named like `pattern` (cups-pdf names it after the job's
    // title, blanks as underscores) and written since the turn began.
    Landed waitForJob(const QString& pattern) const;

    static QString folder();

private:
    QLockFile lock_;
    QDateTime began_;
};

} // namespace tavrin::test
