#pragma once
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace tavrin::test {

// What a page written in en_US forms must read in another locale: every line as a pattern, and
// as the text it most likely reads (for messages).
class LocalisedText {
public:
    struct Line {
        QString shown;                  // every token in the locale's form
        QRegularExpression pattern;     // anchored; a token that may read either way accepts both
    };
    explicit LocalisedText(std::vector<Line> lines) : lines_(std::move(lines)) {}

    QString text() const;
    // The lines of `actual` that differ, each with the one expected ("" when all match).
    QString mismatches(const QString& actual) const;

private:
    std::vector<Line> lines_;
};

// Turns a text written as en_US prints it into the locale's forms, token by token: short dates
// (6/15/26), the user's dates (06/15/2026) and times (4:00 PM), amounts ($1,234.56 and
// ($1,234.56)) and rates (8.25%). Everything else (names, street numbers, ZIP codes, phone numbers,
// counts) stays as it is. A time with a two-digit hour may also be the fixed 12-hour form
// "hh:mm AM" that every locale prints alike: with a leading zero it is that form and stays; from
// 10 to 12 o'clock en_US writes both forms alike, so either reading is accepted.
// The user's date and time forms are the Qt patterns the program hands its documents.
class UsFormsInLocale {
public:
    UsFormsInLocale(const QLocale& locale, const QString& userDateFormat, const QString& userTimeFormat);

    LocalisedText localised(const QString& usText) const;

private:
    QStringList readings(const QRegularExpressionMatch& token) const;

    QLocale locale_;
    QString userDate_, userTime_;
};

} // namespace tavrin::test
