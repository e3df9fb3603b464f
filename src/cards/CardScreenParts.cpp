/*
 * Supplies an error message, the filling of an occasion list and link labels. A failed read in the
 * list filling is reported through reportUnexpected and then treated as no entries.
 */
#include "CardScreenParts.h"
#include "AppContext.h"
#include "DbError.h"
#include "OccasionStore.h"
#include "Prompt.h"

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
    // Without the blocker, clearing and refilling could look like a choice by the user.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const OccasionEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.entryText(), list);
        item->setData(Qt::UserRole, qlonglong(entry.partyId));
        // The constructor has already appended the item, so a third entry gives count 3 and row 2.
        if (entry.partyId == AppContext::current().CurrentHolidayCardID()) remembered = list->count() - 1;
    }
    return entries.isEmpty() ? -1 : remembered;
}

QLabel* makeLink(const QString& text, const QString& objectName, QWidget* parent)
{
    // QLabel reads this as rich text, so a < or & in the text must be escaped.
    auto* link = new QLabel(QStringLiteral("<u>%1</u>").arg(text.toHtmlEscaped()), parent);
    link->setObjectName(objectName);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace tavrin
