/*
 * Builds the title, criteria and footer controls that a report starts from and drives them in
 * stages. The constructor sets places, captions and the members put by name, and hooks into the
 * engine's callbacks; it reads no data. At report start the logo, paper size, margin and statement
 * are settled from what has been put by then. The section format callbacks then fill in the print
 * date and stretch the footer. Helper queries use a connection of their own, opened when first
 * needed.
 */
#include "FramedReport.h"
#include "Clock.h"
#include "Printing.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <dlfcn.h>

namespace tavrin::reports {

namespace {
// Drawn on the first call and kept for later ones. Drawing text needs the Qt GUI application to
// exist by then.
QByteArray defaultLogo()
{
    static const QByteArray png = [] {
        QImage img(203, 36, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so the fill must come before the text.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QColor(60, 60, 120));
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 18, QFont::Bold));
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Tavrin"));
        p.end();
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return bytes;
    }();
    return png;
}

// Adds a control to a section and sets its box in twips. The frame keeps the returned references
// as members, so a section must not move or drop its controls afterwards.
template <class T> T& placed(Section& s, const QString& name, int left, int top, int width, int height)
{
    T& c = s.add<T>(name);
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
    return c;
}

// Only its address matters: it lies inside this library, which lets logoFile() ask the loader for
// the library's path.
int libraryAnchor = 0;
} // namespace

// Members are initialised in the order the class declares them, so the sections exist before the
// controls placed in them. The title labels test titleBand_ for null because its fallback is set
// only in the body.
FramedReport::FramedReport(TitlePlace titlePlace, const QString& logoName)
    : ReportDocument(),
      titleBand_(titlePlace == TitlePlace::ReportHeader
                     ? &report().addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"))
                     : nullptr),
      pageHeader_(&report().addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"))),
      pageFooter_(&report().addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"))),
      lblReportName(placed<Label>(titleBand_ ? *titleBand_ : *pageHeader_, QStringLiteral("lblReportName"), 90, 90, 10620, 330)),
      lblCriteria(placed<Label>(titleBand_ ? *titleBand_ : *pageHeader_, QStringLiteral("lblCriteria"), 90, 450, 10620, 270)),
      lblDatePrinted(placed<Label>(*pageFooter_, QStringLiteral("lblDatePrinted"), 180, 150, 3240, 240)),
      txtPageNumber(placed<Field>(*pageFooter_, QStringLiteral("txtPageNumber"), 4680, 150, 450, 240)),
      txtPageCount(placed<Field>(*pageFooter_, QStringLiteral("txtPageCount"), 5490, 150, 630, 240)),
      logo(placed<Image>(*pageFooter_, logoName, 7200, 150, 3420, 450))
{
    // From here on titleBand_ is not null and may be the page header itself.
    if (!titleBand_) titleBand_ = pageHeader_;
    titleBand_->Height = 780;
    pageFooter_->Height = 750;

    lblReportName.Font = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
    lblReportName.Alignment = HAlign::Centre;
    lblCriteria.Font.setBold(true);
    lblCriteria.Alignment = HAlign::Centre;

    footerRule_ = &pageFooter_->add<Line>(QStringLiteral("Line1"));
    footerRule_->X1 = 90, footerRule_->Y1 = 60, footerRule_->X2 = 10710, footerRule_->Y2 = 60;
    lblDatePrinted.Caption = QStringLiteral("Date Printed:");
    lblDatePrinted.Font.setPointSize(9);
    txtPageNumber.Text = QStringLiteral("#");
    txtPageNumber.Summary = SummaryType::PageNumber;
    txtPageNumber.Font.setPointSize(9);
    txtPageNumber.Alignment = HAlign::Right;
    // The three boxes touch: 4680 + 450 = 5130 and 5130 + 360 = 5490. Moving or widening one means
    // shifting its neighbours.
    lblOf_ = &placed<Label>(*pageFooter_, QStringLiteral("lblOf"), 5130, 150, 360, 240);
    Label& lblOf = *lblOf_;
    lblOf.Caption = QStringLiteral("of");
    lblOf.Font.setPointSize(9);
    lblOf.Alignment = HAlign::Centre;
    txtPageCount.Text = QStringLiteral("##");
    txtPageCount.Summary = SummaryType::PageCount;
    txtPageCount.Font.setPointSize(9);
    logo.Picture = defaultLogo();

    report().PrintWidth = 10710;
    addTextMember(QStringLiteral("TimeFormat"), TimeFormat);
    addTextMember(QStringLiteral("DateFormat"), DateFormat);
    addMember(QStringLiteral("ConnectionString"), [this](const QVariant& v) { report().ConnectionString = v.toString(); });
    addTextMember(QStringLiteral("SQLWhere"), SQLWhere);
    addTextMember(QStringLiteral("SQLOrderBy"), SQLOrderBy);
    addMember(QStringLiteral("ReportName"), [this](const QVariant& v) { lblReportName.Caption = v.toString(); });
    addMember(QStringLiteral("Criteria"), [this](const QVariant& v) { lblCriteria.Caption = v.toString(); });

    // The shared steps go first, so reportStart() can still change the source, paper or margin
    // they set. What it changes comes too late for query().
    report().ReportStart = [this] {
        sharedReportStart();
        reportStart();
    };
    pageFooter_->Format = [this] {
        if (!datePrintedOnPageHeader_) lblDatePrinted.Caption = datePrintedText();
        layFooterAcrossPage();
    };
    pageHeader_->Format = [this] {
        if (datePrintedOnPageHeader_) lblDatePrinted.Caption = datePrintedText();
    };
}

FramedReport::~FramedReport() = default;

QString FramedReport::logoFile()
{
    // dladdr returns 0 when it finds no module; the empty path then leaves the drawn logo in
    // place.
    Dl_info info{};
    if (!dladdr(&libraryAnchor, &info) || !info.dli_fname) return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir().filePath(QStringLiteral("rptlogo.gif"));
}

QString FramedReport::datePrintedText()
{
    return QStringLiteral("Date Printed: ") + QLocale().toString(Clock::today(), QLocale::ShortFormat);
}

QString FramedReport::printTitle() const
{
    // A job name set by the caller wins over the title line.
    return printJobTitle(jobName().isEmpty() ? lblReportName.Caption : jobName(), jobParty(), jobPartyDate());
}

// The footer as designed spans a portrait page. On a landscape page it spans the wider page:
// the rule runs to 50 twips inside the printable width, "# of ##" stands at its middle and the
// logo at its right end.
void FramedReport::layFooterAcrossPage()
{
    // Taken once, at the first footer format, so changes a document made before then count as its
    // design. Later pages start from these values, not from places already shifted.
    if (!footerDesign_)
        footerDesign_ = FooterDesign{footerRule_->X2, txtPageNumber.Left, lblOf_->Left, txtPageCount.Left, logo.Left};
    const FooterDesign& design = *footerDesign_;
    const PageSettings& ps = report().PageSettings;
    const int printable = ps.paperTwips().width() - ps.LeftMargin - ps.RightMargin;
    const bool across = ps.Orientation == Orientation::Landscape && printable - 50 > design.ruleEnd;
    // With 15000 printable twips in landscape and a rule ending at 10710, wider is 15000 - 50 -
    // 10710 = 4240: the rule ends at 14950, the page number moves from 4680 to 6800 and a logo
    // 3420 wide starts at 11530. Otherwise wider is 0 and everything returns to its design place.
    const int wider = across ? printable - 50 - design.ruleEnd : 0;
    footerRule_->X2 = design.ruleEnd + wider;
    txtPageNumber.Left = design.pageNumber + wider / 2;
    lblOf_->Left = design.of + wider / 2;
    txtPageCount.Left = design.pageCount + wider / 2;
    logo.Left = across ? printable - logo.Width - 50 : design.logo;
}

void FramedReport::sharedReportStart()
{
    const QString file = logoFile();
    // The size mode changes only once the file has loaded; the drawn logo keeps the control's own
    // mode.
    if (!file.isEmpty() && QFileInfo::exists(file) && logo.loadFile(file)) logo.SizeMode = logoSizeMode_;

    PageSettings& ps = report().PageSettings;
    const ReportPrinter& printer = report().Printer;
    // Without a printer paper size the document's own paper stays. Width and height are taken over
    // only from size 256 up.
    if (printer.paperSize > 0) {
        ps.PaperSize = printer.paperSize;
        if (printer.paperSize >= 256) ps.PaperWidth = printer.paperWidth, ps.PaperHeight = printer.paperHeight;
    }
    ps.RightMargin = 10;

    // Asked for at each start, so it sees the members put since construction. Text and values must
    // come from the same call to match.
    const SqlStatement statement = query();
    report().Source = statement.text;
    report().SourceValues = statement.values;
}

CDBConnection& FramedReport::ownConnection()
{
    // closeOwnConnection() ends the life of the returned reference; the next call opens a new
    // connection.
    if (!own_) own_.emplace(CDBConnection::onFile(report().databaseFile(), true));
    return *own_;
}

QString FramedReport::scalarText(const SqlStatement& statement)
{
    const QVariant v = ownConnection().scalar(statement.text, statement.values);
    // A null in the first row also gives "0", while an empty text stays empty.
    return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("0");
}

RowSet FramedReport::rowsOf(const SqlStatement& statement)
{
    return RowSet::fromQuery(ownConnection(), statement.text, statement.values);
}

} // namespace tavrin::reports
