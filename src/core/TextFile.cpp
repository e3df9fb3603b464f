#include "TextFile.h"
#include "Cp1252.h"

#include <QStringDecoder>
#include <algorithm>

namespace tavrin {

namespace {

constexpr QChar kVerticalTab = u'\v';
constexpr QChar kEndOfFile = QChar(0x1A);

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
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f'
           && c != kVerticalTab;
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
    if (text.endsWith(kEndOfFile))   // DOS ends its text files so
        text.chop(1);
    if (isBinary(text))
        return std::nullopt;
    // FileMaker and Word write a line break inside a field or paragraph as a vertical tab.
    text.replace(kVerticalTab, QChar::LineSeparator);
    text.removeIf(isStray);
    return text;
}

} // namespace tavrin
