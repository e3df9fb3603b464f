#include "CardScreenParts.h"
#include "DbError.h"
#include "Prompt.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin {

void reportUnexpected(const QString& place, const DbError& error)
{
    prompt().message(QStringLiteral("An unexpected error has occurred in ") + place + QStringLiteral(": ") + error.text,
                     MsgIcon::Critical);
}

QLabel* makeLink(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* link = new QLabel(QStringLiteral("<u>%1</u>").arg(text.toHtmlEscaped()), parent);
    link->setObjectName(objectName);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

QWidget* makeTitleBar(QWidget* screen, const QString& title, QLabel*& header, QLabel*& optionsLink)
{
    auto* bar = new QWidget(screen);
    bar->setAutoFillBackground(true);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    bar->setPalette(colours);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    header = new QLabel(title, bar);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPointSizeF(13.5);
    header->setFont(bold);
    optionsLink = makeLink(QStringLiteral("Options"), QStringLiteral("lblViewOptions"), bar);
    QFont linkFont = optionsLink->font();
    linkFont.setBold(true);
    optionsLink->setFont(linkFont);
    optionsLink->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(header);
    row->addStretch();
    row->addWidget(optionsLink);
    return bar;
}

} // namespace tavrin
