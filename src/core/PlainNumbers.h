#pragma once
#include <locale.h>

namespace tavrin {

// While one lives, the C library on this thread writes and reads numbers with a point
// ("1234.56"), whatever locale the process runs under: Qt takes the C library's locale from the
// environment at start-up, and a library that formats numbers with printf (a spreadsheet writer,
// for one) would otherwise write "1234,56" into a file whose format wants a point. Only this
// thread's numeric category changes; the rest of the locale, and every other thread, keeps its
// own. Put one around each call into such a library.
class PlainNumbers {
public:
    PlainNumbers();
    ~PlainNumbers();
    PlainNumbers(const PlainNumbers&) = delete;
    PlainNumbers& operator=(const PlainNumbers&) = delete;

private:
    locale_t plain_ = nullptr;
    locale_t previous_ = nullptr;
};

} // namespace tavrin
