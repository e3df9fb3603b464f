/*
 * Prints a two-column directory of households under initial-letter bands, each with a nested list
 * of its members' contacts. The outer report creates the nested one in reportStart() and hands it
 * the GroupID of the current row each time a detail is formatted, so the start step must come
 * first. Guide words in the page header are kept up to date by the page-start and before-print
 * handlers.
 */
#include "rptFamilyAndFriends.h"
#include "DocumentCatalogue.h"
#include "DocumentKit.h"
#include "GuestListQueries.h"

namespace tavrin::reports {

using namespace kit;

namespace {
const DocumentRegistration rptFamilyAndFriendsRegistration("rptFamilyAndFriends", [] { return std::make_unique<rptFamilyAndFriends>(); });
}

srptContact::srptContact()
{
    // The outer report sets this member by the same text, so the name has to match there.
    addLongMember(QStringLiteral("GroupID"), GroupID);
    // One name header per member (namesakes in one household stay apart).
    Section& name = report().addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("GuestID"));
    name.Height = 570;
    field(name, QStringLiteral("txtName"), QStringLiteral("Name"), 90, 0, 1800, 270);
    field(name, QStringLiteral("txtContact1"), QStringLiteral("Contact"), 990, 270, 3960, 270);
    name.Format = [this] { firstOfName_ = true; };
    Section& d = report().Detail();
    d.Height = 285;
    field(d, QStringLiteral("txtContact2"), QStringLiteral("Contact"), 990, 0, 3960, 270);
    // The name's first contact is in its header; the detail shows only the further ones.
    d.Format = [this, &d] {
        // The flag is tested before it is cleared. For a member with three contacts the header
        // prints the first and raises the flag; the first detail is then hidden and the second and
        // third show.
        d.Visible = !firstOfName_ && !report().rows().isEmpty();
        firstOfName_ = false;
    };
}

SqlStatement srptContact::query() const { return GuestListQueries::contacts(GroupID); }

rptFamilyAndFriends::rptFamilyAndFriends() : FramedReport(TitlePlace::ReportHeader)
{
    // The title stands in the report header here, which leaves the page header free for the guide
    // words.
    lblReportName.Width = lblCriteria.Width = 9450;
    lblReportName.Height = 360;
    report().sectionNamed(QStringLiteral("ReportHeader")).Height = 795;

    Section& header = pageHeader();
    header.Height = 330;
    lblFrom_ = &caption(header, QStringLiteral("lblFrom"), QStringLiteral("From"), 90, 0, 3690, 270);
    lblTo_ = &caption(header, QStringLiteral("lblTo"), QStringLiteral("To"), 5940, 0, 3600, 270, HAlign::Right);
    rule(header, QStringLiteral("Line1"), 90, 270, 9540, 270);

    // The band breaks when the first letter changes, so rows must arrive sorted by GLName or a
    // letter would open more than one band.
    Section& initial = report().addGroup(QStringLiteral("ghNameChar"), QStringLiteral("gfNameChar"), QStringLiteral("=Left(GLName, 1)"));
    initial.Height = 585;
    initial.BackColor = QColor(128, 128, 128);
    field(initial, QStringLiteral("txtNameChar"), QStringLiteral("=Left(GLName, 1)"), 90, 90, 540, 450, 18);

    Section& d = report().Detail();
    d.Height = 1500;
    d.ColumnCount = 2;
    // Two columns of 4770 make 9540, where the page header's line ends.
    d.ColumnWidth = 4770;
    field(d, QStringLiteral("txtLabel"), QStringLiteral("Label"), 90, 90, 4590, 270).CanGrow = true;
    hiddenField(d, QStringLiteral("txtGLName"), QStringLiteral("GLName"), 2340, 90);
    caption(d, QStringLiteral("lblPhone"), QStringLiteral("Home Phone:"), 90, 450, 1170, 270, HAlign::Left, 8.5);
    field(d, QStringLiteral("txtPhone"), QStringLiteral("HPhone"), 1260, 450, 3420, 270, 8.5);
    subReport_ = &place<SubReport>(d, QStringLiteral("subReport"), 90, 810, 4590, 270);
    caption(d, QStringLiteral("lblCategory"), QStringLiteral("Category:"), 90, 1080, 1170, 270, HAlign::Left, 8.5);
    field(d, QStringLiteral("Field3"), QStringLiteral("Category"), 1260, 1080, 3330, 270, 8.5);
    rule(d, QStringLiteral("Line2"), 4680, 1440, 0, 1440);
    d.Format = [this] {
        if (!report().rows().isEmpty()) contacts_->setMember(QStringLiteral("GroupID"), report().Fields(QStringLiteral("GroupID")));
    };
    // Each household printed overwrites the text, so the last one on the page remains: with Adams,
    // Baker and Clark the page shows From Adams, To Clark.
    d.BeforePrint = [this] { lblTo_->Caption = textOf(report().Fields(QStringLiteral("GLName"))); };
    report().PageStart = [this] { lblFrom_->Caption = textOf(report().Fields(QStringLiteral("GLName"))); };
}

void rptFamilyAndFriends::reportStart() { contacts_ = placeSubreport<srptContact>(*subReport_, report().ConnectionString); }

SqlStatement rptFamilyAndFriends::query() const { return GuestListQueries::directory(SQLWhere); }

} // namespace tavrin::reports
