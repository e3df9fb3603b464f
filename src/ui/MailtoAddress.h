#pragma once
#include <QString>
#include <QUrl>

namespace tavrin {

// The mailto address of the e-mail composer: the To list, "?subject=" always (a blank for an
// empty subject), "&cc=" and "&bcc=" only when filled. Texts are trimmed and percent-encoded,
// so "&", "#", "?" and "%" in a subject reach the mail program as typed; "@" and the ";"
// separators of the address lists stay as they are.
QUrl buildMailtoAddress(const QString& to, const QString& cc, const QString& bcc, const QString& subject);

} // namespace tavrin
