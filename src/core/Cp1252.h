#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

namespace tavrin {

// Windows code page 1252, the code page of RTF's \'xx and of older text files.
QChar cp1252ToUnicode(unsigned char byte);
QString decodeCp1252(const QByteArray& bytes);

} // namespace tavrin
