#pragma once
#include <QString>

namespace tavrin {

// Converts files with LibreOffice run headless (`soffice --headless --convert-to`), found
// on the PATH at run time. It runs with a profile of its own in a temporary folder and a time
// limit; file names go to it as arguments, never through a shell.
class WordConverter {
public:
    static constexpr int kDefaultTimeoutMs = 180000;

    // soffice's full path, or empty when LibreOffice is not installed.
    static QString sofficePath();
    static QString missingMessage();

    // Converts `source` with a LibreOffice filter ("rtf", "doc:MS Word 97", "txt:Text", "pdf")
    // into `outputFolder`; answers the file made, or an empty string with `error` set.
    static QString convert(const QString& source, const QString& filter, const QString& outputFolder,
                           QString* error, int timeoutMs = kDefaultTimeoutMs);
};

} // namespace tavrin
