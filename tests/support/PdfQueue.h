#pragma once
#include "ForwardingPrinting.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>

namespace tavrin::test {

// The cups-pdf queue "TavrinPDF" writes every job into one folder, ~/PDF, which all the test
// processes running at once share. A test that prints there takes the queue for itself first,
// so the file it then waits for can only be its own job's, and it is read only once whole. The
// file is then moved to a folder of the test's own, kept until the test program ends.
class PdfQueueTurn {
public:
    PdfQueueTurn();   // waits while another test has the queue

    struct Landed {
        QString path;   // empty when nothing came within three minutes
        QString info;   // pdfinfo's summary of the file
    };
    // The file of this turn's job: named like `pattern` (cups-pdf names it after the job's
    // title, blanks as underscores) and written since the turn began.
    Landed waitForJob(const QString& pattern) const;
    // The file of this turn's job titled `title`.
    Landed waitForJobTitled(const QString& title) const { return waitForJob(filePattern(title)); }
    // The whole files the queue wrote since the turn began, once there are `count` of them or a
    // minute has passed: jobs whose titles the queue cut to one file name leave fewer.
    QStringList waitForFiles(int count) const;

    // The names cups-pdf gives the files of jobs titled `title`: every character but a letter
    // or a digit becomes "_", and a long name is cut.
    static QString filePattern(const QString& title);

    static QString folder();

private:
    QLockFile lock_;
    QDateTime began_;
};

// The scheduler's printing, keeping a copy of each document it is given (the last one wins),
// so a test can read the text layer the queue's file no longer has.
class KeepingPrinting final : public ForwardingPrinting {
public:
    KeepingPrinting(Printing& real, QString keepAs) : ForwardingPrinting(real), keepAs_(std::move(keepAs)) {}
    int submitPdf(const QString& printer, const QString& pdf, const PrintJobOptions& options, QString* error) override;
    // The options of the last job given.
    const PrintJobOptions& lastOptions() const { return lastOptions_; }

private:
    QString keepAs_;
    PrintJobOptions lastOptions_;
};

} // namespace tavrin::test
