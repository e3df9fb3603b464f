/*
 * Prints a block per vendor assignment: business details, contacts, delivery and payment schedule
 * in an outer group header, then the quoted items and their totals in an inner group. The
 * constructor creates the sections and hooks up the handlers that work record by record.
 * startVendorBlock clears the running totals and reads the rates, addItem adds a detail row to
 * items_, and the inner footer writes the sums. That order of header, details and footer keeps one
 * vendor's amounts apart from the next. srptOneLineBusContacts is the subreport that lists the
 * contacts of the business whose id the header handler passes on.
 */
#include "rptWPDetail.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "NamedFormats.h"
#include "VendorQueries.h"

#include <QLocale>

namespace tavrin::reports {

using namespace kit;

namespace {
// Constructed during static initialisation, which hands the catalogue the report's name and a
// factory for it; nothing else here refers to the constant.
const DocumentRegistration rptWPDetailRegistration("rptWPDetail", [] { return std::make_unique<rptWPDetail>(); });

const QString kCurrency = QStringLiteral("Currency");
const QString kShortDate = QStringLiteral("General Date");

// A payment schedule row: its caption and the columns of its amount, due date and paid flag.
struct ScheduleRow { const char *caption, *amount, *due, *paid; int top; };
// Read twice: buildCompanyInfo lays out a line per entry and startVendorBlock adds up the amount
// columns. A new entry therefore shows up in both the schedule and its total, but the total field
// and the notes below it have fixed positions and would have to move down.
const ScheduleRow kSchedule[] = {{"Deposit", "Deposit", "DepositDue", "DepositPaid", 1905},
                                 {"Payment 1", "Pay1", "Pay1Due", "Pay1Paid", 2175},
                                 {"Payment 2", "Pay2", "Pay2Due", "Pay2Paid", 2445},
                                 {"Balance", "Balance", "BalanceDue", "BalancePaid", 2715}};

} // namespace

// BusinessID is registered under its name so that the parent report can set it through setMember;
// query then selects the contacts by the value it holds at that moment.
srptOneLineBusContacts::srptOneLineBusContacts()
{
    addLongMember(QStringLiteral("BusinessID"), BusinessID);
    Section& d = report().Detail();
    d.Height = 270;
    field(d, QStringLiteral("txtContact"), QStringLiteral("Contact"), 90, 0, 9720, 270, 9, HAlign::Left);
}

SqlStatement srptOneLineBusContacts::query() const { return VendorQueries::contactLines(BusinessID); }

// buildCompanyInfo has to come before buildItems, because a group added later lies inside the
// groups added before it: the vendor is the outer group and the item table the inner one.
rptWPDetail::rptWPDetail()
{
    addLongMember(QStringLiteral("WorkSheetType"), WorkSheetType);
    addLongMember(QStringLiteral("PartyID"), PartyID);
    setLogoSizeMode(2);
    setDatePrintedOnPageHeader(true);
    buildCompanyInfo();
    buildItems();
    // Found by name, as addGroup returns the header alone; the footer exists from buildCompanyInfo
    // on.
    Section& closing = report().sectionNamed(QStringLiteral("gfCompanyInfo"));
    closing.Height = 180;
    closing.Visible = false;
    rule(closing, QStringLiteral("lingfCompanyInfo"), 90, 90, 10710, 90);
}

SqlStatement rptWPDetail::query() const { return VendorQueries::vendorBlocks(SQLWhere); }

// Done at the start of the run and not in the constructor, because the subreport takes the
// ConnectionString, which a caller can set only after the report is constructed. startVendorBlock
// uses contacts_, so it must be filled before the first header is formatted.
void rptWPDetail::reportStart() { contacts_ = placeSubreport<srptOneLineBusContacts>(*subReport_, report().ConnectionString); }

QString rptWPDetail::text(const char* column) const { return textOf(report().Fields(QLatin1String(column))); }

// Lays out the vendor header in two halves below the contacts: delivery and cancellation policy
// from 540, payments and notes from 5760. Most fields are bound to a column and need no code;
// txtAddress_ and txtPayTtl_ are unbound because startVendorBlock works out their text.
void rptWPDetail::buildCompanyInfo()
{
    // A block per assignment: a vendor engaged in two categories, even one after the other,
    // shows each engagement's own delivery, schedule and rates.
    Section& h = *(companyInfo_ = &report().addGroup(QStringLiteral("ghCompanyInfo"), QStringLiteral("gfCompanyInfo"),
                                                     QStringLiteral("BusinessAssignmentID")));
    h.Height = 4140;   // repeated above the items on a page it goes on to, so they are the vendor's
    caption(h, QStringLiteral("lblProf"), QStringLiteral("Party Vendor Information"), 90, 90, 1710, 810);
    field(h, QStringLiteral("txtProf"), QStringLiteral("BusinessName"), 1890, 90, 3780, 270).Font.setBold(true);
    txtAddress_ = &field(h, QStringLiteral("txtAddress"), QString(), 1890, 360, 3780, 540);
    caption(h, QStringLiteral("lblWWW"), QStringLiteral("WWW:"), 5760, 90, 720, 270);
    field(h, QStringLiteral("Field10"), QStringLiteral("WWW"), 6510, 90, 4200, 270);
    caption(h, QStringLiteral("lblPhone"), QStringLiteral("Phone:"), 5760, 405, 720, 270);
    field(h, QStringLiteral("Field11"), QStringLiteral("BusinessPhone"), 6510, 405, 4200, 270);
    caption(h, QStringLiteral("lblFax"), QStringLiteral("Fax:"), 5760, 660, 720, 270);
    field(h, QStringLiteral("Field12"), QStringLiteral("Fax"), 6510, 660, 4200, 270);
    subReport_ = &place<SubReport>(h, QStringLiteral("subReport"), 240, 1005, 10380, 270);

    caption(h, QStringLiteral("lblDelivery"), QStringLiteral("Delivery Information"), 540, 1365, 3000, 270);
    caption(h, QStringLiteral("lblDeliveryDate"), QStringLiteral("Date:"), 540, 1725, 630, 270, HAlign::Left, 10, false);
    field(h, QStringLiteral("txtDeliveryDate"), QStringLiteral("DeliveryDate"), 1170, 1725, 1800, 270).OutputFormat = kShortDate;
    caption(h, QStringLiteral("lblDeliveryTime"), QStringLiteral("Time:"), 3060, 1725, 630, 270, HAlign::Left, 10, false);
    field(h, QStringLiteral("txtDeliveryTime"), QStringLiteral("DeliveryTime"), 3690, 1725, 1440, 270).OutputFormat =
        QStringLiteral("Medium Time");
    caption(h, QStringLiteral("lblLocation"), QStringLiteral("Location:"), 540, 1995, 1440, 270, HAlign::Left, 10, false);
    field(h, QStringLiteral("txtDeliveryLocation"), QStringLiteral("DeliveryAddress"), 540, 2265, 4860, 720).CanGrow = true;
    caption(h, QStringLiteral("lblCancellation"), QStringLiteral("Cancellation Policy:"), 540, 3435, 3000, 270, HAlign::Left, 10,
            false);
    field(h, QStringLiteral("txtCancellationPolicy"), QStringLiteral("CancellationPolicy"), 540, 3795, 4860, 270).CanGrow = true;

    caption(h, QStringLiteral("lblPayment"), QStringLiteral("Payment Information:"), 5760, 1365, 3000, 270);
    const std::pair<const char*, int> heads[] = {{"Payment Type", 5760}, {"Amount", 7020}, {"Due Date", 8460}, {"Paid", 9630}};
    // Control names drop the spaces, so "Payment Type" becomes lblHeadPaymentType. The heading at
    // 7020 is right-aligned to stand over the right-aligned amounts.
    for (const auto& [head, left] : heads)
        caption(h, QStringLiteral("lblHead") + QString::fromLatin1(head).remove(QLatin1Char(' ')), QLatin1String(head), left, 1635,
                1260, 270, left == 7020 ? HAlign::Right : HAlign::Left, 9);
    // The column names also make up the control names: "Payment 1" gives lblPay1, txtPay1,
    // txtPay1Due and txtPay1Paid, all at top 2175.
    for (const ScheduleRow& row : kSchedule) {
        const QString amount = QLatin1String(row.amount);
        caption(h, QStringLiteral("lbl") + amount, QLatin1String(row.caption), 5760, row.top, 1260, 270, HAlign::Left, 9, false);
        field(h, QStringLiteral("txt") + amount, amount, 7020, row.top, 1260, 270, 9, HAlign::Right).OutputFormat = kCurrency;
        field(h, QStringLiteral("txt") + QLatin1String(row.due), QLatin1String(row.due), 8460, row.top, 1080, 270, 9).OutputFormat =
            kShortDate;
        field(h, QStringLiteral("txt") + QLatin1String(row.paid), QLatin1String(row.paid), 9630, row.top, 720, 270, 9).OutputFormat =
            QStringLiteral("Yes/No");
    }
    caption(h, QStringLiteral("lblPayTtl"), QStringLiteral("Total:"), 6210, 3075, 720, 270, HAlign::Left, 9);
    // Starts at 2985, where the Balance row ends (2715 + 270), so its top border forms the line
    // under the added amounts.
    txtPayTtl_ = &field(h, QStringLiteral("txtPayTtl"), QString(), 7020, 2985, 1260, 270, 9, HAlign::Right);
    txtPayTtl_->TopBorder = true;
    caption(h, QStringLiteral("lblNotes"), QStringLiteral("Notes:"), 5760, 3435, 1260, 270, HAlign::Left, 10, false);
    field(h, QStringLiteral("txtNotes"), QStringLiteral("Notes"), 5760, 3795, 4860, 270).CanGrow = true;

    // Format is the first event of a section, so the address, the schedule total and the contacts'
    // BusinessID are set before the block is printed.
    h.Format = [this] { startVendorBlock(); };
}

// The inner group's header carries the column captions, the detail one item and the footer the
// totals. The footer's figures are unbound fields, so their pointers are kept for the handler that
// fills them.
void rptWPDetail::buildItems()
{
    Section& heads = report().addGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"));
    heads.Height = 360;
    const std::pair<const char*, int> captions[] = {{"Tax", 90},    {"Tip", 450},    {"Item", 810},    {"Description", 3510},
                                                    {"Price", 6570}, {"Qty.", 7650}, {"Amount", 8280}, {"Paid By", 9450}};
    // Full stops and spaces are left out of the control names: "Qty." gives lblItemQty and "Paid
    // By" gives lblItemPaidBy.
    for (const auto& [text, left] : captions)
        caption(heads, QStringLiteral("lblItem") + QString::fromLatin1(text).remove(QLatin1Char('.')).remove(QLatin1Char(' ')),
                QLatin1String(text), left, 45, 1000, 270, HAlign::Left, 9);

    Section& d = report().Detail();
    d.Height = 300;
    // The table prefix is needed because the rows hold two Tax and two Tip columns: those of
    // ExpenseItems are an item's yes or no flags, those of BusinessPartyAssignments the vendor's
    // rates.
    place<CheckBox>(d, QStringLiteral("chkTax"), 180, 15, 270, 270).DataField = QStringLiteral("ExpenseItems.Tax");
    place<CheckBox>(d, QStringLiteral("chkTip"), 540, 15, 270, 270).DataField = QStringLiteral("ExpenseItems.Tip");
    field(d, QStringLiteral("txtItem"), QStringLiteral("Item"), 810, 15, 2610, 270, 9).CanGrow = true;
    field(d, QStringLiteral("txtDescription"), QStringLiteral("Description"), 3510, 15, 2970, 270, 9).CanGrow = true;
    // The pointer is kept because addItem replaces the text of this field when the item has a
    // price.
    txtAPrice_ = &field(d, QStringLiteral("txtAPrice"), QStringLiteral("Price"), 6570, 15, 990, 270, 9, HAlign::Right);
    txtAPrice_->OutputFormat = kCurrency;
    field(d, QStringLiteral("txtAQty"), QStringLiteral("Qty"), 7650, 15, 540, 270, 9, HAlign::Right);
    field(d, QStringLiteral("txtAAmount"), QStringLiteral("Amount"), 8280, 15, 1080, 270, 9, HAlign::Right).OutputFormat = kCurrency;
    field(d, QStringLiteral("txtPaidBy"), QStringLiteral("PaidBy"), 9450, 15, 1260, 270, 9);
    d.Format = [this] { addItem(); };

    Section& f = report().sectionNamed(QStringLiteral("gfDetail"));
    f.Height = 1440;
    rule(f, QStringLiteral("Line4"), 90, 90, 10710, 90);
    // The four figures share one right edge, 8100 + 1350 = 9450, and so line up; their captions
    // end at 8010.
    auto total = [&f](const QString& name, int top) -> Field& {
        return field(f, name, QString(), 8100, top, 1350, 270, 10, HAlign::Right);
    };
    caption(f, QStringLiteral("lblSubTtl"), QStringLiteral("Sub Total:"), 6480, 180, 1530, 270);
    txtSubTtl_ = &total(QStringLiteral("txtSubTtl"), 180);
    lblTaxTtl_ = &caption(f, QStringLiteral("lblTaxTtl"), QStringLiteral("Tax:"), 6480, 450, 1530, 270);
    txtTaxTtl_ = &total(QStringLiteral("txtTaxTtl"), 450);
    lblTipTtl_ = &caption(f, QStringLiteral("lblTipTtl"), QStringLiteral("Tip:"), 6480, 720, 1530, 270);
    txtTipTtl_ = &total(QStringLiteral("txtTipTtl"), 720);
    caption(f, QStringLiteral("lblGrandTtl"), QStringLiteral("Grand Total:"), 6480, 1080, 1530, 270);
    txtGrandTtl_ = &total(QStringLiteral("txtGrandTtl"), 1080);
    // The figures the quote's editor shows for the same items: they add up to the grand total.
    f.BeforePrint = [this] {
        const QLocale locale;
        const WorksheetTotals::Shown shown = items_.shown();
        txtSubTtl_->Text = shown.subTotal.toString(locale);
        txtTaxTtl_->Text = shown.tax.toString(locale);
        txtTipTtl_->Text = shown.tip.toString(locale);
        txtGrandTtl_->Text = shown.grandTotal.toString(locale);
    };
}

// Prepares whatever depends on the vendor before its items arrive. Without rows there is no record
// to read, so it returns and leaves the fields as they are.
void rptWPDetail::startVendorBlock()
{
    const ActiveReport& r = report();
    if (r.rows().isEmpty()) return;
    // Without this reset the totals would go on from the previous vendor's items.
    items_ = WorksheetTotals();
    // Street on the first line, city, state and postal code on the next; the field's height of 540
    // is two lines of 270.
    txtAddress_->Text = text("Address") + QLatin1Char('\n')
                      + cityLine(r.Fields(QStringLiteral("City")), r.Fields(QStringLiteral("State")),
                                 r.Fields(QStringLiteral("PostalCode")));
    // The columns hold percentages, so 8.25 becomes 0.0825. These fractions serve the captions set
    // in addItem; the item calculation there is given the percentages as stored.
    taxRate_ = r.Fields(QStringLiteral("BusinessPartyAssignments.Tax")).toDouble() / 100;
    tipRate_ = r.Fields(QStringLiteral("BusinessPartyAssignments.Tip")).toDouble() / 100;
    // The schedule's total adds the amounts as printed; an amount never entered counts 0.
    ShownTotal payments;
    for (const ScheduleRow& row : kSchedule) payments += r.Fields(QLatin1String(row.amount));
    txtPayTtl_->Text = payments.value().toString(QLocale());
    // The subreport's query reads this member, so it must hold the new vendor's id before the
    // contacts are run for this block.
    contacts_->setMember(QStringLiteral("BusinessID"), r.Fields(QStringLiteral("BusinessID")));
}

// Runs for each item row: sets the price text, adds the item's amounts to items_ for the footer,
// and refreshes the two rate captions.
void rptWPDetail::addItem()
{
    const ActiveReport& r = report();
    if (r.rows().isEmpty()) return;
    // A price of one unit prints the decimals it holds, as the worksheet shows it.
    const QVariant price = r.Fields(QStringLiteral("Price"));
    // A null price is left to the field's own binding and Currency format.
    if (!price.isNull()) txtAPrice_->Text = Currency::fromVariant(price).toPriceString(QLocale());
    // Each item's exact amounts at the block's rates, as its worksheet adds them.
    items_.add(worksheetItemAmounts(Currency::fromVariant(r.Fields(QStringLiteral("Price"))),
                                    r.Fields(QStringLiteral("Qty")).toDouble(),
                                    r.Fields(QStringLiteral("ExpenseItems.Tax")).toLongLong() != 0,
                                    r.Fields(QStringLiteral("ExpenseItems.Tip")).toLongLong() != 0,
                                    r.Fields(QStringLiteral("BusinessPartyAssignments.Tax")).toDouble(),
                                    r.Fields(QStringLiteral("BusinessPartyAssignments.Tip")).toDouble()));
    const QLocale locale;
    // The rates stay the same within a block, so setting the captions again for a further item
    // writes the same text; the footer that shows them comes after the items.
    lblTaxTtl_->Caption = QStringLiteral("Tax (") + formatNamed(taxRate_, QStringLiteral("Percent"), locale) + QStringLiteral("):");
    lblTipTtl_->Caption = QStringLiteral("Tip (") + formatNamed(tipRate_, QStringLiteral("Percent"), locale) + QStringLiteral("):");
}

} // namespace tavrin::reports
