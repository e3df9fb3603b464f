#pragma once
#include <QByteArray>
#include <clocale>
#include <gtest/gtest.h>

namespace tavrin::test {

// The C library's locale of the whole process set as Qt sets it at start-up from the
// environment (LC_ALL=de_DE.UTF-8 and the like), and put back when the test ends. Qt's own
// QLocale is left alone: it is what the C library does with numbers that is tried.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr))
    {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.constData()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    // False when the machine lacks the locale (scripts/setup makes de_DE and fr_FR).
    bool isSet() const { return set_; }

private:
    QByteArray saved_;
    bool set_ = false;
};

} // namespace tavrin::test
