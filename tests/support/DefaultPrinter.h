#pragma once
#include "Printing.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin::test {

// The default printer of this test process alone (LPDEST), the machine's left as it is: a
// queue's name, or none at all (a name no queue has). The one before comes back with the end
// of the scope.
class DefaultPrinter {
public:
    explicit DefaultPrinter(const QString& queue) : saved_(qgetenv("LPDEST"))
    {
        qputenv("LPDEST", queue.isEmpty() ? QByteArrayLiteral("NoSuchQueue") : queue.toUtf8());
    }
    ~DefaultPrinter()
    {
        if (saved_.isNull()) qunsetenv("LPDEST");
        else qputenv("LPDEST", saved_);
    }
    DefaultPrinter(const DefaultPrinter&) = delete;
    DefaultPrinter& operator=(const DefaultPrinter&) = delete;

private:
    QByteArray saved_;
};

// The scheduler's printers, whose default printer does not say which paper it takes (as a
// queue without a PPD may not): where nothing was chosen, the desktop's locale decides.
class PrintingWithoutDefaultPaper final : public Printing {
public:
    explicit PrintingWithoutDefaultPaper(Printing& real) : real_(real) {}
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
    std::optional<PaperSize> defaultPaper() override { return std::nullopt; }

private:
    Printing& real_;
};

} // namespace tavrin::test
