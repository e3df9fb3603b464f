#pragma once
#include "ForwardingPrinting.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <chrono>

namespace tavrin::test {

// The cups-pdf queues "TavrinPDF" and "TavrinTrays" write every job into one folder, ~/PDF,
// which all the test processes running at once share. A test that prints to either takes the
// queues for itself first and keeps them until its files have come, so the file it waits for
// can only be its own job's, and it is read only once whole. The file is then moved to a folder
// of the test program's own, kept until the program ends.
//
// On a busy machine a turn and a job can each take minutes. The waits last as long as CTest
// lets the test program run (its TIMEOUT, set for every test in tests/CMakeLists.txt) but for a
// few seconds to tell why: a wait that gives up fails the test, saying what the queues hold.
// Run by hand, each wait lasts as long from its own start.
class PdfQueueTurn {
public:
    PdfQueueTurn();   // waits while another test has the queues

    struct Landed {
        QString path;   // empty when nothing came in the test's time
        QString info;   // pdfinfo's summary of the file
    };
    // The file of this turn's job: named like `pattern` (cups-pdf names it after the job's
    // title, blanks as underscores) and written since the turn began.
    Landed waitForJob(const QString& pattern) const;
    // The file of this turn's job titled `title`.
    Landed waitForJobTitled(const QString& title) const { return waitForJob(filePattern(title)); }
    // The whole files the queues wrote since the turn began, once there are `count` of them or
    // the queues hold no more jobs: jobs whose titles the queue cut to one file name leave fewer.
    QStringList waitForFiles(int count) const;

    // The names cups-pdf gives the files of jobs titled `title`: every character but a letter
    // or a digit becomes "_", and a long name is cut.
    static QString filePattern(const QString& title);

    static QString folder();

private:
    QList<Landed> wholeFilesSinceTurnBegan(const QString& pattern) const;
    // Fails the test with what it waited for since `start`, the jobs the queues hold and the
    // files come.
    void giveUp(const QString& waitedFor, std::chrono::steady_clock::time_point start) const;

    QLockFile lock_;
    bool held_ = false;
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
