/*
 * Lays out a payment schedule, one line for each row of the vendor query, with the column heads in
 * the page header and a total beneath the list. The constructor builds the sections and hangs two
 * print handlers on them, and query() supplies the rows under the caller's condition. The handlers
 * share total_: detail lines add to it and the footer reads it, so the footer has to print after
 * them.
 */
#include "rptPayment.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "VendorQueries.h"

#include <QLocale>

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptPaymentRegistration("rptPayment", [] { return std::make_unique<rptPayment>(); });
}

rptPayment::rptPayment()
{
    setDatePrintedOnPageHeader(true);
    Section& h = pageHeader();
    h.Height = 1140;
    const std::pair<const char*, int> heads[] = {
        {"Party Vendor", 90}, {"Payment Type", 4590}, {"Amount", 6750}, {"Due Date", 8100}, {"Paid", 9540}};
    // The control name is the text without its spaces, so "Due Date" becomes lblDueDate.
    for (const auto& [text, left] : heads)
        caption(h, QStringLiteral("lbl") + QString::fromLatin1(text).remove(QLatin1Char(' ')), QLatin1String(text), left, 810, 1440, 270);
    rule(h, QStringLiteral("Line2"), 90, 1095, 10710, 1095);

    // No field is given to break on, so the group spans the whole list and its footer can carry
    // the total.
    report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail")).Height = 0;

    Section& d = report().Detail();
    d.Height = 300;
    field(d, QStringLiteral("txtCompanyName"), QStringLiteral("BusinessName"), 0, 15, 4500, 270);
    field(d, QStringLiteral("txtPaymentType"), QStringLiteral("PaymentType"), 4590, 15, 1710, 270);
    field(d, QStringLiteral("txtPaymentAmount"), QStringLiteral("Payment"), 6390, 15, 1350, 270, 10, HAlign::Right).OutputFormat =
        QStringLiteral("Currency");
    field(d, QStringLiteral("txtDate"), QStringLiteral("Due"), 8100, 15, 1350, 270).OutputFormat = QStringLiteral("General Date");
    place<CheckBox>(d, QStringLiteral("chkPaid"), 9900, 15, 300, 270).DataField = QStringLiteral("Paid");
    // The grand total adds the amounts as printed.
    d.BeforePrint = [this] { total_ += report().Fields(QStringLiteral("Payment")); };

    Section& f = report().sectionNamed(QStringLiteral("gfDetail"));
    f.Height = 450;
    caption(f, QStringLiteral("lblGrandTotal"), QStringLiteral("Grand Total:"), 4860, 90, 1440, 270);
    // Right-aligned at 6390 + 1350 = 7740 twips, the same edge as the amounts above it.
    txtTotal_ = &field(f, QStringLiteral("txtTotal"), QString(), 6390, 90, 1350, 270, 10, HAlign::Right);
    txtTotal_->Font.setBold(true);
    txtTotal_->TopBorder = true;
    f.BeforePrint = [this] { txtTotal_->Text = total_.value().toString(QLocale()); };
}

SqlStatement rptPayment::query() const { return VendorQueries::paymentSchedule(SQLWhere); }

} // namespace tavrin::reports
