/*
 * Converts between the time text a user types or sees and the stored HH:mm:ss text. parse() and
 * display() share displayFormat(), so text is first read the way it is shown; parseTime() then
 * falls back on a fixed list of forms.
 */
#include "TimeField.h"
#include "AppContext.h"

#include <QLocale>

namespace tavrin {

namespace {
const QString kStored = QStringLiteral("HH:mm:ss");
}

TimeField::TimeField(QWidget* parent) : FieldEdit(parent) {}

QString TimeField::displayFormat() const
{
    if (!format_.isEmpty()) return format_;
    const QString contextFormat = AppContext::current().TimeFormat();
    return contextFormat.isEmpty() ? QLocale().timeFormat(QLocale::ShortFormat) : contextFormat;
}

QTime TimeField::parseTime(const QString& text, const QString& displayFormat)
{
    const QString typed = text.trimmed();
    // As shown, in the case shown ("15 h 30" under Canadian French); then in capitals, as the
    // AM/PM forms read them ("2:30pm").
    for (const QString& t : {typed, typed.toUpper()}) {
        const QTime shown = QLocale().toTime(t, displayFormat);
        if (shown.isValid()) return shown;
    }
    // Tried in order until one fits. The text is in capitals by now, so the quoted H also matches
    // a typed small h: "15h30" becomes "15H30", fits the last form and is stored as 15:30:00.
    static const QStringList kForms{QStringLiteral("h:mm AP"), QStringLiteral("h:mmAP"),  QStringLiteral("h:mm:ss AP"),
                                    QStringLiteral("h AP"),    QStringLiteral("hAP"),     QStringLiteral("H:mm"),
                                    QStringLiteral("H:mm:ss"), QStringLiteral("H.mm"),    QStringLiteral("H 'H' mm"),
                                    QStringLiteral("H'H'mm")};
    const QString t = typed.toUpper();
    for (const QString& form : kForms) {
        const QTime parsed = QTime::fromString(t, form);
        if (parsed.isValid()) return parsed;
    }
    return {};
}

std::optional<QVariant> TimeField::parse(const QString& text) const
{
    const QTime t = parseTime(text, displayFormat());
    if (!t.isValid()) return std::nullopt;
    return QVariant(t.toString(kStored));
}

QString TimeField::display(const QVariant& stored) const
{
    QString s = stored.toString();
    // "2024-05-01 18:30:00" is cut to "18:30:00".
    if (s.size() > 8) s = s.right(8);   // a date-time keeps its time part
    QTime t = QTime::fromString(s, kStored);
    // Text without seconds, such as "18:30", fails the stored form and is read here.
    if (!t.isValid()) t = QTime::fromString(s, QStringLiteral("HH:mm"));
    // A value that is no time is shown unchanged rather than blanked.
    return t.isValid() ? QLocale().toString(t, displayFormat()) : stored.toString();
}

// Invalid when the value is empty, so callers need to check isValid().
QTime TimeField::time() const { return QTime::fromString(value().toString(), kStored); }

} // namespace tavrin
