#include "CardScreenParts.h"
#include "TitleColours.h"
#include "AppContext.h"
#include "DbError.h"
#include "OccasionStore.h"
#include "Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace tavrin {

void reportUnexpected(const QString& place, const DbError& error)
{
    prompt().message(QStringLiteral("An unexpected error has occurred in ") + place + QStringLiteral(": ") + error.text,
                     MsgIcon::Critical);
}

int fillOccasionList(QListWidget* list, OccasionStore& occasions)
{
    QList<OccasionEntry> entries;
    try {
        entries = occasions.list();
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("LoadOccasions"), e);
    }
    int remembered = 0;
    const QSignalBlocker quiet(list);
    list->clear();
    for (const OccasionEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.entryText(), list);
        item->setData(Qt::UserRole, qlonglong(entry.partyId));
        if (entry.partyId == AppContext::current().CurrentHolidayCardID()) remembered = list->count() - 1;
    }
    return entries.isEmpty() ? -1 : remembered;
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
    useTitleColours(bar);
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
