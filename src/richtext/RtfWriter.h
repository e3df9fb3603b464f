#pragma once
#include <QByteArray>
#include <QString>
#include <QTextDocument>

namespace tavrin {

// Writes a document of the kit as RTF of 7-bit characters only (everything else as \uN?),
// so the text survives any text column and code page. A field's visible text is written
// literally in \fldrslt; its data goes into \fldinst with <, > and ' escaped, so a field
// name appears in the RTF once, as the field's text.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument& doc);

    // `text` as RTF text: \ { } escaped, tabs as \tab, line breaks as \line, paragraph
    // separators as \par, and every character outside 7-bit ASCII as \uN?.
    static QString escapeText(const QString& text);
};

} // namespace tavrin
