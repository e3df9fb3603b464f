#include "frmLabelDimensions.h"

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

void LabelSheetPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    // The sheet's corner: its top and left edges.
    const QPointF sheet(40, 40);
    p.setPen(QPen(palette().windowText().color(), 2));
    p.drawLine(sheet, QPointF(width() - 10, sheet.y()));
    p.drawLine(sheet, QPointF(sheet.x(), height() - 10));

    const double left = 40, top = 30, labelW = 120, labelH = 60, hPitch = 140, vPitch = 75;
    p.setPen(QPen(palette().windowText().color(), 1));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRoundedRect(QRectF(sheet.x() + left + col * hPitch, sheet.y() + top + row * vPitch, labelW, labelH), 6, 6);

    const QPointF first(sheet.x() + left, sheet.y() + top);
    QPen dimension(QColor(0, 0, 160), 1);
    p.setPen(dimension);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    measure(p, QPointF(sheet.x(), first.y() + 20), QPointF(first.x(), first.y() + 20), tr("Left Margin"),
            QPointF(sheet.x() + 2, first.y() + 14));
    measure(p, QPointF(first.x() + 20, sheet.y()), QPointF(first.x() + 20, first.y()), tr("Top Margin"),
            QPointF(first.x() + 24, sheet.y() + 18));
    measure(p, QPointF(first.x(), first.y() + labelH + 6), QPointF(first.x() + hPitch, first.y() + labelH + 6),
            tr("Horizontal Pitch"), QPointF(first.x() + 10, first.y() + labelH + 4));
    measure(p, QPointF(first.x() + labelW + 8, first.y()), QPointF(first.x() + labelW + 8, first.y() + vPitch),
            tr("Vertical Pitch"), QPointF(first.x() + labelW + 12, first.y() + vPitch + 30));
    measure(p, QPointF(first.x(), first.y() + vPitch + labelH / 2), QPointF(first.x() + labelW, first.y() + vPitch + labelH / 2),
            tr("Width"), QPointF(first.x() + 40, first.y() + vPitch + labelH / 2 - 4));
    measure(p, QPointF(first.x() + hPitch + labelW / 2, first.y()), QPointF(first.x() + hPitch + labelW / 2, first.y() + labelH),
            tr("Height"), QPointF(first.x() + hPitch + labelW / 2 + 4, first.y() + labelH / 2));
    p.drawText(QPointF(sheet.x() + 60, 16), tr("Number Across \u2192"));
    p.save();
    p.translate(16, sheet.y() + 170);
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
    setFixedSize(408, 267);   // 6120 x 4005 twips
}

} // namespace tavrin
