#include "rptLabels.h"
#include "BusyCursor.h"
#include "DocumentCatalogue.h"
#include "Prompt.h"
#include "SheetLayout.h"
#include "SheetQueries.h"
#include "TextMeasure.h"

#include <limits>

namespace tavrin::reports {

using namespace sheet;

namespace {
const DocumentRegistration rptLabelsRegistration("rptLabels", [] { return std::make_unique<rptLabels>(); });

HAlign alignmentOf(long code) { return code == 1 ? HAlign::Right : code == 2 ? HAlign::Centre : HAlign::Left; }
} // namespace

rptLabels::rptLabels()
    : txtLabel(report().Detail().add<Label>(QStringLiteral("txtLabel")))
    , txtReturn(report().Detail().add<Label>(QStringLiteral("txtReturn")))
{
    Section& d = report().Detail();
    d.Height = 1080;
    d.CanGrow = false;
    txtLabel.Caption = QStringLiteral("Address");
    txtLabel.Left = 2430, txtLabel.Top = 90, txtLabel.Width = 3240, txtLabel.Height = 270;
    txtReturn.Caption = QStringLiteral("Return");
    txtReturn.Left = 360, txtReturn.Top = 90, txtReturn.Width = 2160, txtReturn.Height = 270;

    addTextMember(QStringLiteral("TimeFormat"), timeFormat_);
    addTextMember(QStringLiteral("DateFormat"), dateFormat_);
    addTextMember(QStringLiteral("ConnectionString"), report().ConnectionString);
    addBoolMember(QStringLiteral("Envelopes"), envelopes_);
    addLongMember(QStringLiteral("PaperSetupID"), paperSetupId_);
    addLongMember(QStringLiteral("StartRow"), startRow_);
    addLongMember(QStringLiteral("StartCol"), startCol_);
    addTwipsMember(QStringLiteral("PaperWidth"), paperWidth_);
    addTwipsMember(QStringLiteral("PaperHeight"), paperHeight_);
    addTwipsMember(QStringLiteral("TMargin"), topMargin_);
    addTwipsMember(QStringLiteral("LMargin"), leftMargin_);
    addTwipsMember(QStringLiteral("LabelWidth"), labelWidth_);
    addTwipsMember(QStringLiteral("LabelHeight"), labelHeight_);
    addTwipsMember(QStringLiteral("HPitch"), hPitch_);
    addTwipsMember(QStringLiteral("VPitch"), vPitch_);
    addLongMember(QStringLiteral("NumberAcross"), numberAcross_);
    addLongMember(QStringLiteral("NumberDown"), numberDown_);
    addBoolMember(QStringLiteral("TentCard"), tentCard_);
    addLongMember(QStringLiteral("LAlignment"), alignment_);
    addFontMembers(QString(), font_);
    addFontMembers(QStringLiteral("Return"), returnFont_);
    addMember(QStringLiteral("ReturnAddress"), [this](const QVariant& v) { returnAddress_ = v.toString().trimmed(); });
    addBoolMember(QStringLiteral("AutoPositionContent"), autoContent_);
    addTwipsMember(QStringLiteral("ContentTopPosition"), contentTop_);
    addTwipsMember(QStringLiteral("ContentLeftPosition"), contentLeft_);
    addBoolMember(QStringLiteral("AutoPositionReturn"), autoReturn_);
    addTwipsMember(QStringLiteral("ReturnTopPosition"), returnTop_);
    addTwipsMember(QStringLiteral("ReturnLeftPosition"), returnLeft_);
    addMember(QStringLiteral("TextAngle"), [this](const QVariant& v) { textAngle_ = v.toLongLong() * 10; });
    addLongMember(QStringLiteral("Orientation"), orientation_);
    addLongMember(QStringLiteral("PaperSize"), paperSize_);
    addTextMember(QStringLiteral("PrinterName"), printerName_);
    addMember(QStringLiteral("DisplayBorder"), [this](const QVariant& v) { displayBorder_ = v.toDouble() != 0; });
    // The envelope screen puts the envelope's size here too; the page takes it from PaperWidth
    // and PaperHeight.
    addLongMember(QStringLiteral("Width"), ignoredSize_);
    addLongMember(QStringLiteral("Height"), ignoredSize_);

    report().ReportStart = [this] { reportStart(); };
    report().NoData = [this] {
        tavrin::prompt().message(QStringLiteral("You have not selected any guests."), MsgIcon::Information,
                                 QStringLiteral("Tavrin"));
        report().Cancel();
    };
    d.Format = [this] {
        if (toSkip_ > 0) {   // an empty position of a used sheet: move on, keep the record
            report().Detail().LayoutAction = MoveLayout;
            --toSkip_;
            return;
        }
        if (envelopes_) formatEnvelope();
        else formatLabel();
    };
    d.BeforePrint = [this] {
        if (!envelopes_ && (txtLabel.LinesLeftOff > 0 || txtLabel.LinesCut > 0))
            shortened_ << txtLabel.Caption.section(QLatin1Char('\n'), 0, 0).trimmed();
    };
}

void rptLabels::addTwipsMember(const QString& name, double& target)
{
    addMember(name, [&target](const QVariant& v) { target = v.toDouble(); });
}

void rptLabels::addFontMembers(const QString& prefix, Font& font)
{
    addTextMember(prefix + QStringLiteral("FontName"), font.name);
    addMember(prefix + QStringLiteral("FontSize"), [&font](const QVariant& v) { font.size = roundHalfEven(v.toDouble()); });
    addBoolMember(prefix + QStringLiteral("FontBold"), font.bold);
    addBoolMember(prefix + QStringLiteral("FontItalic"), font.italic);
    addLongMember(prefix + QStringLiteral("FontColor"), font.colour);
}

QFont rptLabels::addressFont() const { return fontOf(font_.name, font_.size, font_.bold, font_.italic); }
QFont rptLabels::returnFont() const { return fontOf(returnFont_.name, returnFont_.size, returnFont_.bold, returnFont_.italic); }

void rptLabels::Run()
{
    {
        BusyCursor busy;
        ReportDocument::Run();
    }
    tellShortenedLabels();
}

// A label without its last lines (often the city or the country), or with a line cut short,
// may not be delivered; the user hears of it before anything is printed.
void rptLabels::tellShortenedLabels() const
{
    if (shortened_.isEmpty()) return;
    constexpr int kNamed = 20;
    QStringList names = shortened_.mid(0, kNamed);
    if (shortened_.size() > kNamed) names << QStringLiteral("and %1 more").arg(shortened_.size() - kNamed);
    tavrin::prompt().message(
        QStringLiteral("These labels are too long for the label and will print shortened, without their last lines or "
                       "with a line cut at the label's edge:\n\n")
            + names.join(QLatin1Char('\n')),
        MsgIcon::Warning, QStringLiteral("Tavrin"));
}

void rptLabels::reportStart()
{
    toSkip_ = 0;
    shortened_.clear();
    lineHeight_ = measureText(addressFont(), QStringLiteral("T")).height();
    if (!returnAddress_.isEmpty() && envelopes_) {
        txtReturn.Font = returnFont();
        txtReturn.ForeColor = colourOf(returnFont_.colour);
        txtReturn.Visible = true;
    } else {
        txtReturn.Caption.clear();
        txtReturn.Visible = false;
    }
    if (envelopes_) startEnvelopes();
    else startLabels();
    txtLabel.Font = addressFont();
    txtLabel.ForeColor = colourOf(font_.colour);
}

void rptLabels::startLabels()
{
    const int labelHeight = roundHalfEven(labelHeight_), labelWidth = roundHalfEven(labelWidth_);
    const int vPitch = roundHalfEven(vPitch_), hPitch = roundHalfEven(hPitch_);
    if (vPitch <= 0 || labelHeight <= 0)
        throw ReportError(QStringLiteral("The label stock has no label height or vertical pitch (LabelHeight %1, VPitch %2).")
                              .arg(labelHeight)
                              .arg(vPitch));
    const SqlStatement rows = SheetQueries::labels(paperSetupId_);
    report().Source = rows.text;
    report().SourceValues = rows.values;
    jobTitle_ = sheetJobTitle(report().databaseFile(), SheetQueries::labelsTitle(paperSetupId_), QStringLiteral("%1"),
                              QStringLiteral("Labels"));
    txtLabel.VerticalAlignment = VAlign::Middle;
    // An address line too wide for the label wraps while the label has room, else prints
    // smaller by itself; before any line is cut the whole label prints smaller. None leaves it.
    txtLabel.KeepLinesInBox = true;

    // The sheet is the page as given; labels reach to its foot.
    PageSettings& page = report().PageSettings;
    page.PaperSize = 256;
    page.PaperWidth = roundHalfEven(paperWidth_);
    page.PaperHeight = roundHalfEven(paperHeight_);
    page.Orientation = page.PaperWidth > page.PaperHeight ? Orientation::Landscape : Orientation::Portrait;
    page.TopMargin = roundHalfEven(topMargin_);
    page.LeftMargin = roundHalfEven(leftMargin_);
    page.RightMargin = 0;
    page.BottomMargin = 0;
    report().PrintWidth = roundHalfEven(paperWidth_ - leftMargin_);

    Section& d = report().Detail();
    d.ColumnCount = int(qMax(1L, numberAcross_));
    d.ColumnWidth = labelWidth;
    d.ColumnSpacing = qMax(0, hPitch - labelWidth);
    d.Height = labelHeight;
    d.GapAfter = qMax(0, vPitch - labelHeight);

    // The text is centred on the face a folded card shows.
    const CardFace face = cardFace(labelHeight, tentCard_);
    txtLabel.Left = 180;
    txtLabel.Top = face.top;
    txtLabel.Width = labelWidth - 180;
    txtLabel.Height = face.height;

    // A sheet has the rows its stock has, not the rows that would fit its paper.
    d.RowsPerColumn = sheetRows(paperHeight_, topMargin_, 0, labelHeight_, vPitch_, numberDown_);
    toSkip_ = int(qMax(0L, startCol_ - 1) * d.RowsPerColumn + qMax(0L, startRow_ - 1));
}

void rptLabels::startEnvelopes()
{
    if (paperSize_ < std::numeric_limits<qint16>::min() || paperSize_ > std::numeric_limits<qint16>::max())
        throw ReportError(QStringLiteral("The paper size %1 is not a paper-size code.").arg(paperSize_));
    const SqlStatement rows = SheetQueries::envelopes(paperSetupId_);
    report().Source = rows.text;
    report().SourceValues = rows.values;
    jobTitle_ = sheetJobTitle(report().databaseFile(), SheetQueries::envelopesTitle(paperSetupId_),
                              QStringLiteral("Envelopes for %1"), QStringLiteral("Envelopes"));

    ReportPrinter& printer = report().Printer;
    printer.deviceName = printerName_;
    printer.paperSize = int(paperSize_);
    // The page is the envelope: a custom size in the shape it was typed, a size the printer
    // lists in the setup's orientation (or, when it names none, in the shape it was stored).
    PageSettings& page = report().PageSettings;
    page.PaperSize = int(paperSize_);
    page.PaperWidth = roundHalfEven(paperWidth_);
    page.PaperHeight = roundHalfEven(paperHeight_);
    const bool listed = paperSize_ > 0 && paperSize_ < 256;
    const bool wide = listed && (orientation_ == 1 || orientation_ == 2) ? orientation_ == 2
                                                                         : page.PaperWidth > page.PaperHeight;
    page.Orientation = printer.orientation = wide ? Orientation::Landscape : Orientation::Portrait;
    if (!listed) {
        printer.paperWidth = page.PaperWidth;
        printer.paperHeight = page.PaperHeight;
    }
    page.TopMargin = page.BottomMargin = page.LeftMargin = page.RightMargin = 0;
    envelope_ = page.paperTwips();
    report().PrintWidth = envelope_.width() - 100;

    Section& d = report().Detail();
    d.ColumnCount = 1;
    d.Height = envelope_.height() - 10;   // one envelope per page
    if (rotated()) return;
    if (autoContent_) {
        contentTop_ = envelope_.height() / 2.0 - lineHeight_;
        txtLabel.Top = roundHalfEven(contentTop_);
    } else {
        txtLabel.Top = roundHalfEven(contentTop_);
        txtLabel.Left = roundHalfEven(contentLeft_);
    }
    txtLabel.Height = envelope_.height() - txtLabel.Top - lineHeight_ - 10;
}

void rptLabels::formatLabel()
{
    txtLabel.Alignment = alignmentOf(alignment_);
    txtLabel.Caption = printableAddress(report().Fields(QStringLiteral("Label")).toString());
}

void rptLabels::formatEnvelope()
{
    if (!returnAddress_.isEmpty()) placeReturn();
    placeAddress(printableAddress(report().Fields(QStringLiteral("Label")).toString()));
}

// With a rotation the envelope's "top" offset is the page's left offset and its "left" offset
// counts up from the page's foot.
void rptLabels::placeReturn()
{
    const int detailHeight = report().Detail().Height;
    const int w = roundHalfEven(measureText(returnFont(), returnAddress_).width() + 500);
    txtReturn.Alignment = alignmentOf(alignment_);
    if (!rotated()) {
        txtReturn.Width = w;
        txtReturn.VerticalAlignment = VAlign::Top;
        txtReturn.Angle = 0;
        if (autoReturn_) {
            txtReturn.Top = 360, txtReturn.Left = 360, txtReturn.Height = detailHeight / 2;
        } else {
            txtReturn.Top = roundHalfEven(returnTop_);
            txtReturn.Left = roundHalfEven(returnLeft_);
            txtReturn.Height = roundHalfEven(detailHeight - returnTop_ - 100);
        }
    } else {
        txtReturn.Height = w;
        txtReturn.Angle = int(textAngle_);
        txtReturn.VerticalAlignment = alignment_ == 1 ? VAlign::Bottom : VAlign::Middle;
        if (autoReturn_) {
            txtReturn.Left = 300;
            txtReturn.Top = envelope_.height() - txtReturn.Height - 360;
        } else {
            txtReturn.Left = roundHalfEven(returnTop_);
            txtReturn.Top = roundHalfEven(envelope_.height() - returnLeft_ - w);
        }
    }
    txtReturn.Caption = printableAddress(returnAddress_);
    keepOnEnvelope(txtReturn);
}

void rptLabels::placeAddress(const QString& address)
{
    const int detailHeight = report().Detail().Height;
    const QSize measured = measureText(addressFont(), address);
    const int a = measured.width();
    txtLabel.Width = a + 500;
    const VAlign turnedVertical = alignment_ == 1 ? VAlign::Bottom : VAlign::Middle;
    if (autoContent_ && !rotated()) {
        txtLabel.Left = roundHalfEven(envelope_.width() / 2.0 - a / 2.0);
        txtLabel.Top = roundHalfEven(contentTop_);
        txtLabel.Alignment = alignmentOf(alignment_);
        txtLabel.VerticalAlignment = VAlign::Top;
        txtLabel.Height = detailHeight - txtLabel.Top - 300;
    } else if (autoContent_) {
        contentTop_ = envelope_.height() / 2.0 + report().PageSettings.TopMargin - a / 2.0;
        txtLabel.Height = a + 300;
        txtLabel.Top = roundHalfEven(contentTop_);
        // The lines stack from the envelope's middle towards its foot, the page's right edge;
        // a taller stack starts nearer the top so that its last line still ends on the envelope.
        const int foot = envelope_.width() - kEnvelopeEdge;
        txtLabel.Left = qMax(kEnvelopeEdge, qMin(envelope_.width() / 2, foot - measured.height()));
        txtLabel.Width = foot - txtLabel.Left;
        txtLabel.Angle = int(textAngle_);
        txtLabel.VerticalAlignment = turnedVertical;
        txtLabel.Alignment = HAlign::Centre;
    } else if (!rotated()) {
        txtLabel.Alignment = alignmentOf(alignment_);
        txtLabel.VerticalAlignment = VAlign::Top;
    } else {
        txtLabel.Height = a + 200;
        txtLabel.Top = roundHalfEven(envelope_.height() - contentLeft_ - a);
        txtLabel.Left = roundHalfEven(contentTop_);
        txtLabel.Width = measured.height() + 200;   // the lines start at the chosen offset
        txtLabel.Angle = int(textAngle_);
        txtLabel.VerticalAlignment = turnedVertical;
        txtLabel.Alignment = HAlign::Centre;
    }
    txtLabel.Caption = address;
    keepOnEnvelope(txtLabel);
}

// A text's box lies wholly on the envelope, a little in from its edges. A turned text is
// centred in its box, so its box is moved in; a level one starts at its box's top left, so
// its box is cut at the far edges. The engine prints a text smaller when its box is too small.
void rptLabels::keepOnEnvelope(Label& box) const
{
    const bool move = box.Angle != 0;
    const auto keep = [move](int& start, int& length, int low, int high) {
        length = qMax(0, qMin(length, high - low));
        start = qMax(start, low);
        if (start + length <= high) return;
        if (move) start = high - length;
        else length = qMax(0, high - start);
    };
    keep(box.Left, box.Width, kEnvelopeEdge, envelope_.width() - kEnvelopeEdge);
    keep(box.Top, box.Height, kEnvelopeEdge, envelope_.height() - 10 - kEnvelopeEdge);   // the detail band
}

} // namespace tavrin::reports
