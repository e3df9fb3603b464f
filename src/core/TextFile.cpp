#include "TextFile.h"
#include "Cp1252.h"

#include <QStringDecoder>

namespace tavrin {

std::optional<QString> textOfFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QString(utf16.decode(QByteArrayView(bytes).sliced(2)));
    }
    if (bytes.contains('\0'))
        return std::nullopt;
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    return utf8.hasError() ? decodeCp1252(text.toByteArray()) : decoded;
}

} // namespace tavrin
