/*
 * Reads, shows and picks dates for a line edit whose stored value is ISO text. parse() turns typed
 * text into that form through parseDate(), and display() turns it back into the display format.
 * The calendar popup feeds its choice through setDate(), so a picked date ends up as text in the
 * box just like a typed one. The width hints are measured from the same display format, so they
 * follow it and the font.
 */
#include "DateField.h"
#include "AppContext.h"
#include "FieldWidth.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrin {

namespace {
const QString kIso = QStringLiteral("yyyy-MM-dd");

// "dd" and "MM" read one or two digits as "d" and "M" do.
QString relaxed(QString pattern)
{
    pattern.replace(QLatin1String("dd"), QLatin1String("d"));
    // Month names stay as they are: replacing "MM" would turn "MMM" into "MM" and ask for digits.
    if (!pattern.contains(QLatin1String("MMM"))) pattern.replace(QLatin1String("MM"), QLatin1String("M"));
    return pattern;
}

QDate tryPattern(const QString& text, const QString& pattern)
{
    QDate d = QDate::fromString(text, relaxed(pattern));
    // Relaxing also shortens a weekday name, "dddd" to "dd", so the pattern as written gets a
    // second try.
    if (!d.isValid()) d = QDate::fromString(text, pattern);
    // Two-digit years are read into the 1900s: "29" gives 1929 and moves to 2029, "30" stays 1930.
    // A four-digit year in the pattern is taken as typed.
    if (d.isValid() && !pattern.contains(QLatin1String("yyyy")) && d.year() < 1930) d = d.addYears(100);
    return d;
}
} // namespace

DateField::DateField(QWidget* parent) : FieldEdit(parent)
{
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("calendarButton"));
    connect(calendar, &QAction::triggered, this, &DateField::showCalendar);
}

QString DateField::displayFormat() const
{
    if (!format_.isEmpty()) return format_;
    const QString contextFormat = AppContext::current().DateFormat();
    return contextFormat.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : contextFormat;
}

QDate DateField::parseDate(const QString& text, const QString& displayFormat)
{
    const QString t = text.trimmed();
    // The first pattern that fits wins, so the display format settles the order of day and month:
    // under "dd/MM/yyyy", "03/04/2024" is 3 April whatever the locale says.
    for (const QString& pattern : {displayFormat, QLocale().dateFormat(QLocale::ShortFormat), kIso}) {
        const QDate d = tryPattern(t, pattern);
        if (d.isValid()) return d;
    }
    return {};
}

std::optional<QVariant> DateField::parse(const QString& text) const
{
    const QDate d = parseDate(text, displayFormat());
    if (!d.isValid()) return std::nullopt;
    return QVariant(d.toString(kIso));
}

QString DateField::display(const QVariant& stored) const
{
    // The first ten characters are the date, so a stored "2024-04-03 10:30:00" shows as its day.
    // Text that is no date is shown unchanged.
    const QDate d = stored.typeId() == QMetaType::QDate ? stored.toDate()
                                                         : QDate::fromString(stored.toString().left(10), kIso);
    return d.isValid() ? QLocale().toString(d, displayFormat()) : stored.toString();
}

QDate DateField::date() const { return QDate::fromString(value().toString(), kIso); }

void DateField::setDate(const QDate& date)
{
    setText(date.isValid() ? formatStored(date) : QString());
    // QLineEdit clears the modified flag in setText(), so it has to be set afterwards.
    setModified(true);
}

QString DateField::widestDate() const
{
    const QString format = displayFormat();
    const QFontMetrics metrics = fontMetrics();
    QString widest;
    // Every month's name and every weekday's, with two-digit days.
    for (int month = 1; month <= 12; ++month) {
        // Seven days in a row cover each weekday, and 22 to 28 exist in February too.
        for (int day = 22; day <= 28; ++day) {
            const QString text = QLocale().toString(QDate(2000, month, day), format);
            if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
        }
    }
    return widest;
}

QSize DateField::minimumSizeHint() const
{
    QSize least = FieldEdit::minimumSizeHint();
    least.setWidth(fieldWidthFor(*this, widestDate()));
    return least;
}

QSize DateField::sizeHint() const { return FieldEdit::sizeHint().expandedTo(minimumSizeHint()); }

void DateField::showCalendar()
{
    auto* popup = new QWidget(this, Qt::Popup);
    // Each call builds a new popup; closing it, by a choice or a click outside, deletes it
    // together with its calendar.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    const QDate current = date();
    if (current.isValid()) calendar->setSelectedDate(current);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    // activated comes from Enter or a double click, clicked from a single click; either one sets
    // the date and closes the popup.
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](QDate chosen) {
        setDate(chosen);
        popup->close();
    });
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](QDate chosen) {
        setDate(chosen);
        popup->close();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

} // namespace tavrin
