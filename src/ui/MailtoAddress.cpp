/*
 * Joins pieces that are already percent-encoded into one string, which the strict parse then takes
 * as it stands.
 */
#include "MailtoAddress.h"

namespace tavrin {

namespace {
QString encoded(const QString& text, const QByteArray& keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed(), keep));
}
} // namespace

QUrl buildMailtoAddress(const QString& to, const QString& cc, const QString& bcc, const QString& subject)
{
    // Trimming touches only the ends: "a; b" becomes "a;%20b".
    const QByteArray addressChars("@;");
    QString address = QStringLiteral("mailto:") + encoded(to, addressChars) + QStringLiteral("?subject=");
    address += subject.trimmed().isEmpty() ? QStringLiteral("%20") : encoded(subject);
    // The subject always supplies the "?", so each later field can start with "&".
    if (!cc.trimmed().isEmpty()) address += QStringLiteral("&cc=") + encoded(cc, addressChars);
    if (!bcc.trimmed().isEmpty()) address += QStringLiteral("&bcc=") + encoded(bcc, addressChars);
    return QUrl(address, QUrl::StrictMode);
}

} // namespace tavrin
