#pragma once
#include "Printing.h"

namespace tavrin::test {

// The scheduler's printing (or another), asked through a stand-in that changes only what a test
// overrides.
class ForwardingPrinting : public Printing {
public:
    explicit ForwardingPrinting(Printing& real) : real_(real) {}
    QStringList printers() override { return real_.printers(); }
    QString defaultPrinter() override { return real_.defaultPrinter(); }
    bool isAvailable(const QString& p) override { return real_.isAvailable(p); }
    QList<PaperSize> paperSizes(const QString& p) override { return real_.paperSizes(p); }
    QList<PaperBin> bins(const QString& p) override { return real_.bins(p); }
    QString customPaperMedia(const QString& p, int w, int h) override { return real_.customPaperMedia(p, w, h); }
    bool takesCustomPaper(const QString& p) override { return real_.takesCustomPaper(p); }
    int submitPdf(const QString& printer, const QString& pdf, const PrintJobOptions& options, QString* error) override
    {
        return real_.submitPdf(printer, pdf, options, error);
    }
    std::optional<PaperSize> defaultPaper() override { return real_.defaultPaper(); }

protected:
    Printing& real_;
};

// The scheduler's printers and their paper; a job handed over is taken, not queued, so a run
// needs no turn of the shared queue (KeepingPrinting over it keeps the document given).
class TakingPrinting final : public ForwardingPrinting {
public:
    using ForwardingPrinting::ForwardingPrinting;
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return ++jobs_; }

private:
    int jobs_ = 0;
};

} // namespace tavrin::test
