#include "TextFile.h"
#include "Cp1252.h"

#include <QStringDecoder>
#include <algorithm>

namespace tavrin {

namespace {

constexpr QChar kEndOfFile = QChar(0x1A);

// Breaks that older programs write inside a field or paragraph: FileMaker's and Word's vertical
// tab, a form feed, and the next-line mark of mainframe and EBCDIC-born files.
bool isBreakInALine(QChar c)
{
    return c == u'\v' || c == u'\f' || c == QChar(0x85);
}

QString decoded(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    return utf8.hasError() ? decodeCp1252(text.toByteArray()) : decoded;
}

// A control character no text file means: older programs leave one here and there.
bool isStray(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r' && !isBreakInALine(c);
}

// A picture, a PDF or a program holds NULs, or control characters by the dozen; a text file
// from an older program holds the odd one.
bool isBinary(const QString& text)
{
    if (text.contains(QChar(0)))
        return true;
    const qsizetype stray = std::count_if(text.cbegin(), text.cend(), isStray);
    return stray > 1 && stray * 16 > text.size();
}

} // namespace

std::optional<QString> textOfFile(const QByteArray& bytes)
{
    QString text = decoded(bytes);
    // DOS ends its text files so, and pads the last 128-byte record with the same mark.
    while (text.endsWith(kEndOfFile))
        text.chop(1);
    if (isBinary(text))
        return std::nullopt;
    // A break inside a line is a line break within its field or paragraph; one that stands just
    // before the line's own end adds nothing to it.
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isBreakInALine(c)) {
            const bool atLineEnd = i + 1 == text.size() || text[i + 1] == u'\r' || text[i + 1] == u'\n';
            if (!atLineEnd) kept += QChar(QChar::LineSeparator);
        } else if (!isStray(c)) {
            kept += c;
        }
    }
    return kept;
}

QString lineBreaksReplaced(QString text, const QString& by)
{
    // Most texts are one line: handed back as they are, without a pass a kind of break.
    const auto lineBreak = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; };
    if (std::none_of(text.cbegin(), text.cend(), lineBreak)) return text;
    text.replace(QStringLiteral("\r\n"), by);
    for (const QChar lineBreak : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        text.replace(lineBreak, by);
    return text;
}

QStringList textLines(const QString& text) { return lineBreaksReplaced(text, QStringLiteral("\n")).split(QLatin1Char('\n')); }

} // namespace tavrin
