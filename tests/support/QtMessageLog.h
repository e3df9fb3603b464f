#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavrin::test {

// Collects the warnings Qt writes while it lives (a sign of misuse Qt forgives, such as an
// editor committed to a view it does not belong to); the handler before it comes back after.
class QtWarningLog {
public:
    QtWarningLog() : previous_(qInstallMessageHandler(&QtWarningLog::record)) { current() = this; }
    ~QtWarningLog()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QtWarningLog(const QtWarningLog&) = delete;
    QtWarningLog& operator=(const QtWarningLog&) = delete;

    QStringList warnings;

    // The warnings that contain `text`.
    QStringList containing(const QString& text) const { return warnings.filter(text); }

private:
    static QtWarningLog*& current()
    {
        static QtWarningLog* log = nullptr;
        return log;
    }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && current()) current()->warnings.append(text);
    }

    QtMessageHandler previous_;
};

} // namespace tavrin::test
