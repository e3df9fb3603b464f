/*
 * Trims the text, lets Qt complete it into a URL and hands it to the desktop, with separate
 * warnings for unusable text and for a failed launch.
 */
#include "OpenURL.h"
#include "Desktop.h"
#include "Prompt.h"

#include <QUrl>

namespace tavrin {

void OpenURL(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid() || url.isEmpty()) {
        prompt().message(QStringLiteral("Web Page not Opened"), MsgIcon::Warning, QStringLiteral("URL Failed"));
        return;
    }
    if (!desktop().openUrl(url))
        prompt().message(QStringLiteral("Could not find associated Browser"), MsgIcon::Warning,
                         QStringLiteral("Browser Not Found"));
}

} // namespace tavrin
