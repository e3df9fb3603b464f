/*
 * Builds a screen's title row and turns a plain label into a link: the band filters the label's
 * events and reports a left-button release on it as optionsClicked.
 */
#include "TitleBand.h"
#include "TitleColours.h"
#include "SaveOnLeave.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace tavrin {

TitleBand::TitleBand(const QString& caption, QComboBox* parties, QWidget* parent, Caption size)
    : QWidget(parent), header_(new QLabel(caption, this)), options_(new QLabel(QStringLiteral("<b><u>Options</u></b>"), this))
{
    setObjectName(QStringLiteral("vseTitle"));
    useTitleColours(this);

    header_->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = header_->font();
    bold.setBold(true);
    if (size == Caption::Large) bold.setPointSizeF(13.5);
    header_->setFont(bold);
    options_->setObjectName(QStringLiteral("lblViewOptions"));
    options_->setCursor(Qt::PointingHandCursor);
    options_->installEventFilter(this);
    SaveOnLeave::guardSwitch(options_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(header_);
    if (parties) {
        // The band becomes the list's parent and so deletes it along with itself.
        parties->setParent(this);
        row->addWidget(parties);
    }
    row->addStretch(1);
    row->addWidget(options_);
}

bool TitleBand::eventFilter(QObject* watched, QEvent* event)
{
    // A QLabel has no clicked signal, so the release stands for the click. Returning true keeps it
    // from the label; other buttons and events go on as usual.
    if (watched == options_ && event->type() == QEvent::MouseButtonRelease && options_->isEnabled() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit optionsClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
