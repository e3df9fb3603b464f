/*
 * Builds the home screen's count captions from COUNT queries. HomeCounts::compute runs them one
 * after another through count, and joins the numbers and words into two lines for each caption.
 * All date limits are worked out from the today it is given, as ISO text, so the captions agree on
 * what is upcoming. For tasks and holiday cards, the length of the period comes from a
 * ReminderWindow read from the database.
 */
#include "HomeCounts.h"

#include "CDBConnection.h"
#include "ReminderWindow.h"

namespace tavrin {

namespace {

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

long count(CDBConnection& cnn, const QString& sql, const QVariantList& values = {})
{
    return cnn.scalar(sql, values).toLongLong();
}

// The words bring their own spaces and separators: 1 gives "1 Family / ", and 0 takes the plural
// like any number but 1.
QString counted(long n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1String(n == 1 ? one : many);
}

} // namespace

HomeCounts HomeCounts::compute(CDBConnection& cnn, const QDate& today, const EventTypeIds& ids)
{
    const QString lineBreak = QStringLiteral("\n");
    HomeCounts c;

    const long families = count(cnn, QStringLiteral("SELECT COUNT(1) FROM GroupIDs"));
    const long people = count(cnn, QStringLiteral("SELECT COUNT(1) FROM GuestNames WHERE GuestOf = 0"));
    const long businesses = count(cnn, QStringLiteral("SELECT COUNT(1) FROM Businesses WHERE IsVisible <> 0"));
    // The join yields one row per contact, so a visible business with three contacts adds three,
    // and one with none adds nothing.
    const long contacts = count(cnn, QStringLiteral("SELECT COUNT(1) FROM Businesses INNER JOIN BusinessContacts "
                                                    "ON Businesses.BusinessID = BusinessContacts.BusinessID "
                                                    "WHERE IsVisible <> 0"));
    c.contacts = counted(families, " Family / ", " Families / ") + counted(people, " Individual", " Individuals")
                 + lineBreak + counted(businesses, " Business / ", " Businesses / ")
                 + counted(contacts, " Business Contact", " Business Contacts");

    // Event types kept out of both party counts, in the order of the three placeholders. Holiday
    // cards have a caption of their own.
    const QVariantList ordinary{qlonglong(ids.holidayCard), qlonglong(ids.familyAndFriends),
                                qlonglong(ids.greetingCard)};
    // Both limits are included, so the count covers today and the thirty days after it.
    const long partiesSoon =
        count(cnn,
              QStringLiteral("SELECT COUNT(1) FROM Parties WHERE \"Date\" >= ? AND \"Date\" <= ? "
                             "AND EventTypeID NOT IN (?, ?, ?)"),
              QVariantList{iso(today), iso(today.addDays(30))} + ordinary);
    // Has no upper limit, so it includes the parties already counted for the next 30 days.
    const long partiesAll = count(
        cnn, QStringLiteral("SELECT COUNT(1) FROM Parties WHERE \"Date\" >= ? AND EventTypeID NOT IN (?, ?, ?)"),
        QVariantList{iso(today)} + ordinary);
    c.parties = QString::number(partiesSoon) + QStringLiteral(" Parties in the next 30 days") + lineBreak
                + QString::number(partiesAll) + QStringLiteral(" Total Upcoming");

    // One window supplies both the days for the query and the number and words for the caption, so
    // the text matches what was counted.
    const ReminderWindow taskWindow = ReminderWindow::read(cnn, ReminderType::Tasks);
    // Done tasks count here as well; only the past due count below asks for open ones.
    const long tasksSoon =
        count(cnn, QStringLiteral("SELECT COUNT(1) FROM TaskList WHERE DueDate >= ? AND DueDate <= ?"),
              {iso(today), iso(today.addDays(taskWindow.upcomingDays()))});
    // Strictly before today: a task due today falls in the count above and not in this one.
    const long pastDue =
        count(cnn, QStringLiteral("SELECT COUNT(1) FROM TaskList WHERE DueDate < ? AND Done = 0"), {iso(today)});
    c.tasks = QString::number(tasksSoon) + QStringLiteral(" Tasks in the next ")
              + QString::number(taskWindow.upcomingNumber) + QLatin1Char(' ') + taskWindow.upcomingWords()
              + lineBreak + QString::number(pastDue) + QStringLiteral(" Tasks are past due");

    // Holiday cards have a window of their own, so their period can differ from that of the tasks.
    const ReminderWindow cardWindow = ReminderWindow::read(cnn, ReminderType::HolidayCards);
    const long cardsSoon = count(
        cnn, QStringLiteral("SELECT COUNT(1) FROM Parties WHERE \"Date\" >= ? AND \"Date\" <= ? AND EventTypeID = ?"),
        {iso(today), iso(today.addDays(cardWindow.upcomingDays())), qlonglong(ids.holidayCard)});
    // The same type without the upper limit, so the cards due soon are part of this total.
    const long cardsAll =
        count(cnn, QStringLiteral("SELECT COUNT(1) FROM Parties WHERE \"Date\" >= ? AND EventTypeID = ?"),
              {iso(today), qlonglong(ids.holidayCard)});
    c.holidayCards = counted(cardsSoon, " Holiday Card due in the next ", " Holiday Cards due in the next ")
                     + QString::number(cardWindow.upcomingNumber) + QLatin1Char(' ') + cardWindow.upcomingWords()
                     + lineBreak + QString::number(cardsAll) + QStringLiteral(" Total Upcoming");
    return c;
}

} // namespace tavrin
