#include "frmLabelDimensions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A measuring line between two points with arrow heads at both ends and its name beside it.
void measure(QPainter& p, QPointF from, QPointF to, const QString& name, QPointF textAt)
{
    p.drawLine(from, to);
    const QLineF line(from, to);
    for (const auto& [tip, angle] : {std::pair{from, line.angle() + 180.0}, std::pair{to, line.angle()}}) {
        QLineF head = QLineF::fromPolar(6, angle + 180 - 25);
        head.translate(tip);
        QLineF other = QLineF::fromPolar(6, angle + 180 + 25);
        other.translate(tip);
        p.drawLine(head);
        p.drawLine(other);
    }
    p.drawText(textAt, name);
}

} // namespace

LabelSheetPicture::LabelSheetPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picDimensions"));
    setMinimumSize(sizeHint());
}

// Each name sits in space of its own: beside its arrow, between the sheet's edges and the labels
// or inside a label, never across a line.
void LabelSheetPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    const QColor ink = palette().windowText().color();
    // The sheet's corner: its top and left edges.
    const QPointF sheet(70, 34);
    p.setPen(QPen(ink, 2));
    p.drawLine(sheet, QPointF(width() - 8, sheet.y()));
    p.drawLine(sheet, QPointF(sheet.x(), height() - 6));

    const double left = 50, top = 28, labelW = 96, labelH = 48, hPitch = 116, vPitch = 62;
    const QPointF first(sheet.x() + left, sheet.y() + top);
    p.setPen(QPen(ink, 1));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRoundedRect(QRectF(first.x() + col * hPitch, first.y() + row * vPitch, labelW, labelH), 5, 5);

    p.setPen(QPen(QColor(0, 0, 160), 1));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    const QFontMetricsF metrics(small);
    const double lineHeight = metrics.height();

    // Between the sheet's top edge and the first label.
    measure(p, QPointF(first.x() + 12, sheet.y()), QPointF(first.x() + 12, first.y()), tr("Top Margin"),
            QPointF(first.x() + 18, (sheet.y() + first.y()) / 2 + metrics.ascent() / 2));
    // Between the sheet's left edge and the first label, the name over the arrow.
    const double leftArrow = first.y() + labelH - 6;
    measure(p, QPointF(sheet.x(), leftArrow), QPointF(first.x(), leftArrow), QString(), QPointF());
    p.drawText(QPointF(sheet.x() + 4, leftArrow - 6 - lineHeight), tr("Left"));
    p.drawText(QPointF(sheet.x() + 4, leftArrow - 6), tr("Margin"));
    // Inside the labels.
    const double heightX = first.x() + hPitch + 16;
    measure(p, QPointF(heightX, first.y()), QPointF(heightX, first.y() + labelH), tr("Height"),
            QPointF(heightX + 6, first.y() + labelH / 2 + metrics.ascent() / 2));
    const double widthY = first.y() + vPitch + 16;
    measure(p, QPointF(first.x(), widthY), QPointF(first.x() + labelW, widthY), tr("Width"),
            QPointF(first.x() + (labelW - metrics.horizontalAdvance(tr("Width"))) / 2, widthY + 4 + metrics.ascent()));
    // Below the second row, and right of the second column with the name along the arrow.
    const double pitchY = first.y() + vPitch + labelH + 10;
    measure(p, QPointF(first.x(), pitchY), QPointF(first.x() + hPitch, pitchY), tr("Horizontal Pitch"),
            QPointF(first.x() + 8, pitchY + 4 + metrics.ascent()));
    const double pitchX = first.x() + hPitch + labelW + 10;
    measure(p, QPointF(pitchX, first.y()), QPointF(pitchX, first.y() + vPitch), QString(), QPointF());
    p.save();
    p.translate(pitchX + 6 + metrics.ascent(), first.y() + (vPitch - metrics.horizontalAdvance(tr("Vertical Pitch"))) / 2);
    p.rotate(90);
    p.drawText(QPointF(0, 0), tr("Vertical Pitch"));
    p.restore();

    // Outside the sheet: the counts run along its edges.
    p.drawText(QPointF(first.x(), sheet.y() - 8), tr("Number Across \u2192"));
    p.save();
    p.translate(sheet.x() - 12, height() - 8);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), tr("Number Down \u2192"));
    p.restore();
}

void frmLabelDimensions::Show(QWidget* owner)
{
    frmLabelDimensions window(owner);
    window.exec();
}

frmLabelDimensions::frmLabelDimensions(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picture(new LabelSheetPicture(this)), cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmLabelDimensions"));
    setWindowTitle(QStringLiteral("Label Dimensions"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // About 6120 x 4005 twips: as large as the picture and the button need, no more.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace tavrin
