#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace tavrin::Rtf {

constexpr int kSymbolCodePage = -2;   // a symbol font's bytes above 127: its own glyphs, U+F000 + byte

// The Windows code page a font's \fcharset stands for, as Word and LibreOffice read it;
// nullopt for the file's own (\ansicpg).
std::optional<int> codePageOfCharset(int charset);

// Turns the bytes of \'hh into text by code page, two bytes to a character in the East Asian
// code pages whose lead bytes say so. A code page the system cannot convert reads as 1252.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    ~CodePageDecoder();

    // Takes one byte; the character it completes, or nullopt while a lead byte waits for its
    // second byte.
    std::optional<QChar> take(unsigned char byte, int codePage);
    // A lead byte left without its second byte is dropped.
    void reset() { lead_ = -1; }

    static bool doubleByte(int codePage);

private:
    using Table = std::array<char16_t, 256>;
    const Table& tableOf(int codePage);
    QChar pair(int codePage, unsigned char lead, unsigned char trail);
    void* converterOf(int codePage);

    QHash<int, Table> tables_;
    QHash<int, void*> converters_;   // iconv descriptors of the double-byte code pages
    int lead_ = -1;
    int leadPage_ = 0;
};

} // namespace tavrin::Rtf
