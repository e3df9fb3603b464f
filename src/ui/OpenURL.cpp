/*
 * Turns typed text into a web URL and hands it to the desktop. OpenURL goes through webAddress and
 * reports refused text itself; openInBrowser passes on the URL it is given and reports a failure
 * from the callback.
 */
#include "OpenURL.h"
#include "Desktop.h"
#include "Prompt.h"

#include <QRegularExpression>

namespace tavrin {

QUrl webAddress(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    // "name:" starts a scheme, unless digits follow the colon: "example.org:8080" is a port.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    const QUrl url(scheme.match(text).hasMatch() ? text : QStringLiteral("http://") + text, QUrl::TolerantMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!web || !url.isValid() || url.host().isEmpty()) return {};
    return url;
}

void OpenURL(const QString& address)
{
    const QUrl url = webAddress(address);
    if (!url.isValid()) {
        prompt().message(QStringLiteral("Web Page not Opened"), MsgIcon::Warning, QStringLiteral("URL Failed"));
        return;
    }
    openInBrowser(url);
}

void openInBrowser(const QUrl& url)
{
    desktop().openUrl(url, [] {
        prompt().message(QStringLiteral("Could not find associated Browser"), MsgIcon::Warning,
                         QStringLiteral("Browser Not Found"));
    });
}

} // namespace tavrin
