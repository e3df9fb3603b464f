#pragma once
#include <QLocale>

namespace tavrin::test {

// Qt's default locale (what QLocale() answers) set for a scope, the earlier one put back after:
// for the rows about one locale's forms, while the rest of a test follows the locale of its pass.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};

} // namespace tavrin::test
