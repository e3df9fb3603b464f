#pragma once
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace tavrin {

class WordConversion;

// Converts files with LibreOffice run headless (`soffice --headless --convert-to`), found
// on the PATH at run time. It runs with a profile of its own in a temporary folder and a time
// limit; file names go to it as arguments, never through a shell.
class WordConverter {
public:
    static constexpr int kDefaultTimeoutMs = 180000;

    // soffice's full path, or empty when LibreOffice is not installed.
    static QString sofficePath();
    static QString missingMessage();

    // The template of a temporary folder for a conversion's files (QTemporaryDir's form).
    static QString workFolderTemplate();
    // Removes the folders that conversions of a run that was killed left in the temporary
    // folder: LibreOffice's profile and the copies of documents. Called as the program starts.
    static void removeLeftovers();

    // Converts `source` with a LibreOffice filter ("rtf", "doc:MS Word 97", "txt:Text", "pdf")
    // into `outputFolder`, waiting for it; answers the file made, or an empty string with
    // `error` set.
    static QString convert(const QString& source, const QString& filter, const QString& outputFolder,
                           QString* error, int timeoutMs = kDefaultTimeoutMs);
};

// How a caller waits for a running conversion: it returns once the conversion has finished
// (or was cancelled). A window lets its event loop go on meanwhile and may offer Cancel.
using ConversionWait = std::function<void(WordConversion&)>;

// One conversion running beside the program's event loop: `finished` comes once, when
// LibreOffice has ended, been cancelled or run out of time.
class WordConversion : public QObject {
    Q_OBJECT
public:
    WordConversion(const QString& source, const QString& filter, const QString& outputFolder,
                   int timeoutMs = WordConverter::kDefaultTimeoutMs);
    ~WordConversion() override;

    void start();
    // Blocks until the conversion has ended (no event loop runs meanwhile).
    void waitForFinished();
    // Ends LibreOffice and everything it started; the conversion makes nothing.
    void cancel();

    bool isFinished() const { return finished_; }
    bool wasCancelled() const { return cancelled_; }
    QString made() const { return made_; }   // empty when it failed
    QString error() const { return error_; }

signals:
    void finished();

private:
    void end(const QString& error);
    void killAll();

    QString source_, filter_, outputFolder_, expected_;
    int timeoutMs_;
    QTemporaryDir scratch_;
    QProcess process_;
    bool finished_ = false, cancelled_ = false;
    QString made_, error_;
};

} // namespace tavrin
