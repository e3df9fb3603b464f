/*
 * Prints a two-column directory of businesses, headed by initial or by category. The report's
 * title selects the form, so it must be set before the query is asked for and before reportStart()
 * runs. The constructor places the bands, and reportStart() fills in what depends on the form:
 * group key, heading style and running-head column, along with the contacts subreport. For each
 * entry the detail band builds the address block and gives the business's number to that
 * subreport, whose own query then fetches the contact lines.
 */
#include "rptBusinesses.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptBusinessesRegistration("rptBusinesses", [] { return std::make_unique<rptBusinesses>(); });

// Stands in for an empty category name, both in the group heading and in the running heads.
const char* const kNoCategory = "(No Category)";
} // namespace

// The group header prints name and job title once, and the detail band below prints one line per
// number.
srptBusContacts::srptBusContacts()
{
    addLongMember(QStringLiteral("BusinessID"), BusinessID);
    Section& name = report().addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ContactName"));
    name.Height = 270;
    field(name, QStringLiteral("txtName"), QStringLiteral("ContactName"), 0, 0, 2250, 270, 9);
    field(name, QStringLiteral("txtJobTitle"), QStringLiteral("JobTitle"), 2250, 0, 1800, 270, 9);
    report().sectionNamed(QStringLiteral("GroupFooter1")).Height = 0;
    Section& d = report().Detail();
    d.Height = 255;
    field(d, QStringLiteral("txtContact1"), QStringLiteral("Contact"), 270, 0, 3780, 255, 8.5);
}

// Joins five SELECTs with UNION, which also drops identical lines. Sorting by Contact orders a
// person's lines by their mark, so "(E) " comes before "(W) " although Phone is first in the list.
SqlStatement srptBusContacts::contacts(qint64 businessId)
{
    // One branch per kind of number; empty or Null numbers give no line.
    QStringList branches;
    QVariantList values;
    for (const auto& [mark, column] : {std::pair{"(W) ", "Phone"}, std::pair{"(M) ", "Mobile"}, std::pair{"(P) ", "Pager"},
                                       std::pair{"(F) ", "Fax"}, std::pair{"(E) ", "EMail"}}) {
        branches << QStringLiteral("SELECT ContactName, JobTitle, '%1' || %2 AS Contact FROM BusinessContacts "
                                   "WHERE %2 <> '' AND BusinessID = ?")
                        .arg(QLatin1String(mark), QLatin1String(column));
        // Each branch has its own ? marker, so the number is bound five times, once per branch.
        values << businessId;
    }
    return {branches.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY ContactName COLLATE NAMES, Contact"), values};
}

// Both forms share columns, joins and filter, and differ in the category column, DISTINCT and the
// sort order. The left joins keep businesses that have no category.
SqlStatement rptBusinesses::directory(bool byName)
{
    // By name each business once; by category once under each of its categories, a business
    // without one first under an empty category.
    const QString columns = QStringLiteral(
        "Businesses.BusinessID, Businesses.BusinessName, Businesses.Address, Businesses.City, Businesses.State, "
        "Businesses.PostalCode, Businesses.Country, Businesses.BusinessPhone, Businesses.Fax, Businesses.WWW ");
    // Rows flagged IsBudget or IsActual are left out. A Null in one of the three flags also drops
    // the row, since a comparison with Null is not true.
    const QString from = QStringLiteral(
        "FROM Businesses LEFT JOIN CategoriesToBusinesses ON Businesses.BusinessID = CategoriesToBusinesses.BusinessID "
        "LEFT JOIN BusinessCategories ON BusinessCategories.BusinessCategoryID = CategoriesToBusinesses.BusinessCategoryID "
        "WHERE Businesses.IsVisible <> 0 AND Businesses.IsBudget = 0 AND Businesses.IsActual = 0 ");
    // The joins give one row per category, so a business in three categories comes three times.
    // Without the category column those rows are identical and DISTINCT folds them into one.
    if (byName)
        return {QStringLiteral("SELECT DISTINCT ") + columns + from + QStringLiteral("ORDER BY Businesses.BusinessName COLLATE NAMES, Businesses.BusinessID")};
    return {QStringLiteral("SELECT Coalesce(BusinessCategories.BusinessCategoryName, '') AS BusinessCategoryName, ") + columns + from
            + QStringLiteral("ORDER BY BusinessCategoryName COLLATE NAMES, Businesses.BusinessName COLLATE NAMES, Businesses.BusinessID")};
}

// Blank parts leave no empty lines: line breaks are put only between parts that hold text, and a
// business without an address gives its name alone.
QString rptBusinesses::label(const ActiveReport& r)
{
    auto text = [&r](const char* column) { return textOf(r.Fields(QLatin1String(column))).trimmed(); };
    const QString street = text("Address"), city = text("City"), state = text("State"), zip = text("PostalCode"),
                  country = text("Country");
    QString town;
    // City "Austin", state "TX" and code "78701" give "Austin, TX  78701". Without the city the
    // comma goes too, and a code alone loses its leading spaces to trimmed().
    if (!city.isEmpty() || !state.isEmpty() || !zip.isEmpty())
        town = ((city.isEmpty() ? QString() : city + QStringLiteral(", ")) + state + QStringLiteral("  ") + zip).trimmed();
    if (!country.isEmpty()) town = town.isEmpty() ? country : town + QLatin1Char('\n') + country;
    const QString block = street.isEmpty() ? town : town.isEmpty() ? street : street + QLatin1Char('\n') + town;
    const QString name = textOf(r.Fields(QStringLiteral("BusinessName")));
    return block.isEmpty() ? name : name + QLatin1Char('\n') + block;
}

rptBusinesses::rptBusinesses() : FramedReport(TitlePlace::ReportHeader)
{
    lblReportName.Left = lblCriteria.Left = 0;
    lblReportName.Width = lblCriteria.Width = 9540;
    lblReportName.Height = 360;
    report().sectionNamed(QStringLiteral("ReportHeader")).Height = 795;

    Section& header = pageHeader();
    header.Height = 330;
    lblFrom_ = &caption(header, QStringLiteral("lblFrom"), QStringLiteral("From"), 0, 0, 3690, 270);
    lblTo_ = &caption(header, QStringLiteral("lblTo"), QStringLiteral("To"), 5940, 0, 3600, 270, HAlign::Right);
    rule(header, QStringLiteral("Line1"), 0, 270, 9540, 270);

    // Has no key yet; reportStart() sets it once the title is known.
    initial_ = &report().addGroup(QStringLiteral("ghNameChar"), QStringLiteral("gfNameChar"));
    initial_->Height = 585;
    initial_->BackColor = QColor(128, 128, 128);
    txtNameChar_ = &field(*initial_, QStringLiteral("txtNameChar"), QString(), 90, 90, 540, 450, 18);
    // An empty key means a business without a category in the form by category. Heading and "From"
    // caption get the same words.
    initial_->BeforePrint = [this] {
        if (txtNameChar_->Text.isEmpty()) lblFrom_->Caption = txtNameChar_->Text = QLatin1String(kNoCategory);
    };

    Section& d = report().Detail();
    d.Height = 1200;
    // Two columns of 4770 fill the 9540 width of the page header's rule.
    d.ColumnCount = 2;
    d.ColumnWidth = 4770;
    txtLabel_ = &field(d, QStringLiteral("txtLabel"), QString(), 90, 90, 4590, 270);
    txtLabel_->CanGrow = true;
    caption(d, QStringLiteral("lblPhone"), QStringLiteral("Phone:"), 90, 450, 810, 270, HAlign::Left, 8.5);
    txtPhone_ = &field(d, QStringLiteral("txtPhone"), QString(), 900, 450, 3780, 270, 8.5);
    subReport_ = &place<SubReport>(d, QStringLiteral("subReport"), 90, 810, 4590, 270);
    rule(d, QStringLiteral("Line2"), 0, 1170, 4680, 1170);
    // Holds the name of the column that feeds the running heads, which are read through its
    // DataField.
    txtPageHeader_ = &hiddenField(d, QStringLiteral("txtPageHeader"), QString(), 2340, 90);
    d.Format = [this] {
        if (report().rows().isEmpty()) return;
        const ActiveReport& r = report();
        txtLabel_->Text = label(r);
        const QString fax = textOf(r.Fields(QStringLiteral("Fax"))).trimmed();
        txtPhone_->Text = textOf(r.Fields(QStringLiteral("BusinessPhone")))
                        + (fax.isEmpty() ? QString() : QStringLiteral("  (Fax) ") + textOf(r.Fields(QStringLiteral("Fax"))));
        // Must be set for each row, or the subreport's query would still ask for the previous
        // business's contacts.
        contacts_->setMember(QStringLiteral("BusinessID"), r.Fields(QStringLiteral("BusinessID")));
    };
    // Looks up the column when it runs, not here, because reportStart() sets it later.
    auto runningHead = [this] {
        const QString text = textOf(report().Fields(txtPageHeader_->DataField));
        return text.isEmpty() && !byName() ? QLatin1String(kNoCategory) : text;
    };
    // Each entry overwrites "To", so the last one printed leaves its value there, while "From" is
    // set once as a page starts.
    d.BeforePrint = [this, runningHead] { lblTo_->Caption = runningHead(); };
    report().PageStart = [this, runningHead] { lblFrom_->Caption = runningHead(); };
}

// Heading and group share one key, so the text shown is the value grouped on. By name that is the
// first letter, "M" for "Miller", in a narrow bold field; category names get the wide one.
void rptBusinesses::reportStart()
{
    const bool name = byName();
    const QString key = name ? QStringLiteral("=Left(BusinessName, 1)") : QStringLiteral("BusinessCategoryName");
    initial_->DataField = txtNameChar_->DataField = key;
    txtNameChar_->Width = name ? 540 : 4590;
    txtNameChar_->Font.setBold(name);
    txtPageHeader_->DataField = name ? QStringLiteral("BusinessName") : QStringLiteral("BusinessCategoryName");
    // The pointer is kept so that the detail band can set BusinessID on this same document for
    // each row.
    contacts_ = placeSubreport<srptBusContacts>(*subReport_, report().ConnectionString);
}

} // namespace tavrin::reports
