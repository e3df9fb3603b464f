#include "Printing.h"

namespace tavrin {

namespace {
Printing* g_printing = nullptr;

// Placeholder until the CUPS side lands: no printers.
class NoPrinting final : public Printing {
public:
    QStringList printers() override { return {}; }
    QString defaultPrinter() override { return {}; }
    bool isAvailable(const QString&) override { return false; }
    QList<PaperSize> paperSizes(const QString&) override { return {}; }
    QList<PaperBin> bins(const QString&) override { return {}; }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString* error) override
    {
        if (error) *error = QStringLiteral("No printer is available.");
        return 0;
    }
};
} // namespace

Printing& printing()
{
    static NoPrinting none;
    return g_printing ? *g_printing : none;
}

void setPrinting(Printing* p) { g_printing = p; }

} // namespace tavrin
