// The code pages of a file's bytes: each font's \fcharset, the file's \ansicpg.
#include "RtfCodePages.h"

#include "Cp1252.h"

#include <QByteArray>
#include <iconv.h>

namespace tavrin::Rtf {

namespace {

// Tells whether a byte opens a two-byte character. Code page 932 leaves out 0xA0 to 0xDF, where
// its one-byte katakana lie, so 0xB1 stands alone there but is a lead byte in 936.
bool leadByte(int codePage, unsigned char b)
{
    if (codePage == 932)
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b >= 0x81 && b <= 0xFE;
}

// The two cases have names of their own in iconv; other pages go by number, 1251 as CP1251.
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 10000: return "MACINTOSH";
    case 1361: return "JOHAB";
    default: return "CP" + QByteArray::number(codePage);
    }
}

// One conversion to UTF-16; an empty string where the bytes say nothing in the code page.
QString convert(void* converter, const char* bytes, size_t length)
{
    if (converter == reinterpret_cast<void*>(-1))
        return {};
    auto* cd = static_cast<iconv_t>(converter);
    // The descriptor is kept between calls, so it is put back to its initial state first: a
    // conversion that failed midway must not colour this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t out[4] = {};
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    // Hebrew's and Vietnamese's converters hold a letter back for a mark that may follow it.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0 ||
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
        return {};
    return QString(reinterpret_cast<const QChar*>(out), qsizetype((sizeof out - outLeft) / sizeof(char16_t)));
}

} // namespace

// Parser::codePage also asks this to choose between a run's fonts. A page added here takes
// leadByte's general range unless given its own.
bool CodePageDecoder::doubleByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

std::optional<int> codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return std::nullopt;   // 1 (the default charset) and unknown ones
    }
}

CodePageDecoder::~CodePageDecoder()
{
    for (void* converter : std::as_const(converters_))
        if (converter != reinterpret_cast<void*>(-1))
            iconv_close(static_cast<iconv_t>(converter));
}

// A failed open is stored as well, as -1, so iconv_open is tried once for each code page; convert,
// take and the destructor test for that value.
void* CodePageDecoder::converterOf(int codePage)
{
    auto found = converters_.constFind(codePage);
    if (found != converters_.constEnd())
        return *found;
    void* converter = iconv_open("UTF-16LE", iconvName(codePage).constData());
    converters_.insert(codePage, converter);
    return converter;
}

// Built at the first byte that needs it. The reference points into tables_, so it must be read
// before another page's table is inserted.
const CodePageDecoder::Table& CodePageDecoder::tableOf(int codePage)
{
    auto found = tables_.constFind(codePage);
    if (found != tables_.constEnd())
        return *found;
    Table table;
    // Starting from 1252 gives the fallback: these entries stay where the converter could not be
    // opened.
    for (int b = 0; b < 256; ++b)
        table[b] = cp1252ToUnicode(static_cast<unsigned char>(b)).unicode();
    if (codePage == kSymbolCodePage) {
        for (int b = 0x80; b < 256; ++b)
            table[b] = char16_t(0xF000 + b);
    } else if (codePage != 1252) {
        void* converter = converterOf(codePage);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString text = convert(converter, &byte, 1);
            // A byte of 0x80 or more that does not give exactly one UTF-16 unit becomes U+FFFD; a
            // lower one keeps its 1252 reading.
            if (text.size() == 1)
                table[b] = text[0].unicode();
            else if (converter != reinterpret_cast<void*>(-1) && b >= 0x80)
                table[b] = QChar::ReplacementCharacter;
        }
    }
    return *tables_.insert(codePage, table);
}

QChar CodePageDecoder::pair(int codePage, unsigned char lead, unsigned char trail)
{
    const char bytes[2] = {char(lead), char(trail)};
    const QString text = convert(converterOf(codePage), bytes, 2);
    return text.size() == 1 ? text[0] : QChar(QChar::ReplacementCharacter);
}

// In 932, 0x82 is held and gives nullopt, then 0xA0 completes it as U+3042.
std::optional<QChar> CodePageDecoder::take(unsigned char byte, int codePage)
{
    if (lead_ >= 0 && leadPage_ == codePage) {
        const int lead = std::exchange(lead_, -1);
        return pair(codePage, static_cast<unsigned char>(lead), byte);
    }
    // A lead byte held under another code page is dropped, and this byte is read afresh.
    lead_ = -1;
    // Without a converter no byte is held back, so each reads singly through the 1252 table.
    if (doubleByte(codePage) && leadByte(codePage, byte) && converterOf(codePage) != reinterpret_cast<void*>(-1)) {
        lead_ = byte;
        leadPage_ = codePage;
        return std::nullopt;
    }
    return QChar(tableOf(codePage)[byte]);
}

} // namespace tavrin::Rtf
