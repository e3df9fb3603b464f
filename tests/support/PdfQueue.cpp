#include "PdfQueue.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace tavrin::test {

namespace {
QString pdfInfo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes a whole file of this turn's job out of the shared folder: the next turn's job of the same
// title gets the same file name, and must neither be read nor removed by a test whose turn ended.
QString takenOut(const QString& landed)
{
    static QTemporaryDir kept(QDir::temp().filePath(QStringLiteral("tavrin-printed-XXXXXX")));
    static int taken = 0;
    // A folder for each file, so it keeps the name the queue gave it.
    const QString folder = kept.filePath(QString::number(++taken));
    const QString own = folder + QLatin1Char('/') + QFileInfo(landed).fileName();
    return QDir().mkpath(folder) && QFile::rename(landed, own) ? own : landed;
}
} // namespace

PdfQueueTurn::PdfQueueTurn() : lock_(QDir::temp().filePath(QStringLiteral("tavrin-pdf-queue.lock")))
{
    lock_.setStaleLockTime(0);   // only a dead holder's lock is taken over
    lock_.lock();
    began_ = QDateTime::currentDateTime();
}

QString PdfQueueTurn::folder() { return QDir::home().filePath(QStringLiteral("PDF")); }

QString PdfQueueTurn::filePattern(const QString& title)
{
    // The queue writes a character beyond ASCII as escapes of its bytes, several characters.
    QString pattern;
    for (const QChar c : title.left(40))
        pattern += c.unicode() > 127 ? QLatin1Char('*') : c.isLetterOrNumber() ? c : QLatin1Char('?');
    return pattern + QStringLiteral("*.pdf");
}

PdfQueueTurn::Landed PdfQueueTurn::waitForJob(const QString& pattern) const
{
    // The sanitized suite's shards, all printing at once, can keep the queue busy for over a
    // minute: only a job that never comes is told, after three.
    constexpr qint64 kLongestWait = 180000;
    const QDir out(folder());
    Landed landed;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kLongestWait) {
        for (const QFileInfo& file : out.entryInfoList({pattern}, QDir::Files))
            if (file.lastModified() >= began_)
                landed.path = file.filePath();
        if (!landed.path.isEmpty()) {
            landed.info = pdfInfo(landed.path);
            if (landed.info.contains(QStringLiteral("Pages:"))) {
                landed.path = takenOut(landed.path);
                return landed;
            }
        }
        QThread::msleep(300);
    }
    return landed;
}

QStringList PdfQueueTurn::waitForFiles(int count) const
{
    const QDir out(folder());
    QStringList whole;
    QElapsedTimer timer;
    timer.start();
    do {
        QThread::msleep(300);
        whole.clear();
        for (const QFileInfo& file : out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            if (file.lastModified() >= began_ && pdfInfo(file.filePath()).contains(QStringLiteral("Pages:")))
                whole << file.filePath();
    } while (whole.size() < count && timer.elapsed() < 60000);
    for (QString& file : whole)
        file = takenOut(file);
    return whole;
}

int KeepingPrinting::submitPdf(const QString& printer, const QString& pdf, const PrintJobOptions& options, QString* error)
{
    lastOptions_ = options;
    QFile::remove(keepAs_);
    QFile::copy(pdf, keepAs_);
    return real_.submitPdf(printer, pdf, options, error);
}

} // namespace tavrin::test
