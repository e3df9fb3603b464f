#include "DesignerImportKit.h"
#include "RtfWriter.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// LibreOffice converts a Word file in seconds, many on a busy machine: meanwhile the designer
// stays painted, with the busy cursor and a small window naming the file and offering Cancel.

// The processes this test program started, and theirs, that run LibreOffice.
QList<int> ownLibreOffice()
{
    QMap<int, int> parents;
    QMap<int, QByteArray> commands;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid)), command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray fields = stat.readAll();
        const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (afterName.size() > 1 && afterName[0] != "Z")
            parents[pid] = afterName[1].toInt();
        commands[pid] = command.readAll();
    }
    QList<int> found;
    for (auto it = parents.begin(); it != parents.end(); ++it) {
        int ancestor = it.value();
        for (int steps = 0; ancestor > 1 && ancestor != ::getpid() && steps < 64; ++steps)
            ancestor = parents.value(ancestor, 0);
        if (ancestor == ::getpid() && commands[it.key()].contains("soffice"))
            found.append(it.key());
    }
    return found;
}

QWidget* workingWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmWorking" && w->isVisible())
            return w;
    return nullptr;
}

// What the program showed while a conversion ran, looked at from its own event loop.
struct Sighting {
    int ticks = 0;   // the event loop ran: the windows were painted
    QString text;
    bool busyCursor = false;
    bool cancelOffered = false;
    bool secondImportAsked = true;
    QList<int> converters;
};

class DesignerWordWaitTest : public DesignerImportTest {
protected:
    // Imports `path` through the menu; `onWindow` runs once, when the small window is first seen.
    Sighting importWatching(frmStationeryDesign& window, const QString& path, const QString& second,
                            const std::function<void(QWidget&)>& onWindow)
    {
        Sighting seen;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++seen.ticks;
            QWidget* small = workingWindow();
            if (!small || !seen.text.isEmpty())
                return;
            seen.text = small->findChild<QLabel*>(QStringLiteral("lblWorking"))->text();
            seen.busyCursor =
                QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            auto* cancel = small->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            seen.cancelOffered = cancel && cancel->isVisible() && cancel->isEnabled();
            QTest::qWaitFor([&] { return !(seen.converters = ownLibreOffice()).isEmpty(); }, 30000);
            // A second import is not started: its file dialog is never asked.
            importThroughTheMenu(window, second);
            seen.secondImportAsked = promptStandIn.paths.isEmpty();
            promptStandIn.paths.clear();
            onWindow(*small);
        });
        watch.start();
        importThroughTheMenu(window, path);
        watch.stop();
        return seen;
    }

    QString letterDocx()
    {
        return converted(writeFile(QStringLiteral("letter.html"), "<p>Dear guest, welcome.</p>"),
                         QStringLiteral("docx:MS Word 2007 XML"));
    }
};

TEST_F(DesignerWordWaitTest, TheWindowStaysPaintedWithABusyCursorAndASmallWindowNamingTheFile)
{
    NEEDS_SOFFICE();
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QString docx = letterDocx();
    const QString other = writeFile(QStringLiteral("other.rtf"), letterRtf(QStringLiteral("Other")).toLatin1());
    const Sighting seen = importWatching(*window, docx, other, [](QWidget&) {});

    EXPECT_GT(seen.ticks, 0);
    EXPECT_TRUE(seen.text.contains(QFileInfo(docx).fileName())) << seen.text.toStdString();
    EXPECT_TRUE(seen.busyCursor);
    EXPECT_TRUE(seen.cancelOffered);
    EXPECT_FALSE(seen.secondImportAsked);
    EXPECT_FALSE(seen.converters.isEmpty());
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_TRUE(textOf(*window).contains(QStringLiteral("Dear guest, welcome.")));
    EXPECT_FALSE(textOf(*window).contains(QStringLiteral("Other")));
    EXPECT_EQ(workingWindow(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The temporary folder, while a test looks at what is left in it, a folder of the test's own.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const QString& path) : before_(qgetenv("TMPDIR"))
    {
        QDir().mkpath(path);
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~OwnTemporaryFolder()
    {
        if (before_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before_);
    }
    // What is in it but the run's own LibreOffice profile, which is kept till the program ends.
    static QStringList leftovers()
    {
        QStringList left = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QString profile = QStringLiteral("tavrin-soffice-%1-").arg(::getpid());
        left.removeIf([&](const QString& name) { return name.startsWith(profile); });
        return left;
    }

private:
    QByteArray before_;
};

TEST_F(DesignerWordWaitTest, CancelEndsTheConversionAndLeavesTheDocumentAsItWas)
{
    NEEDS_SOFFICE();
    const OwnTemporaryFolder temporary(dataFolder() + QStringLiteral("/temporary"));
    auto window = openItem(letterRtf(QStringLiteral("Old")));
    const QByteArray before = RtfWriter::write(window->session().document());
    const QString docx = letterDocx();
    bool libreOfficeHadItsFiles = false;
    const Sighting seen = importWatching(*window, docx, docx, [&](QWidget& small) {
        // Cancelled once LibreOffice has made its own temporary files ("lu....tmp").
        libreOfficeHadItsFiles = QTest::qWaitFor(
            [] {
                QDirIterator files(QDir::tempPath(), {QStringLiteral("lu*.tmp")},
                                   QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                   QDirIterator::Subdirectories);
                return files.hasNext();
            },
            60000);
        QTest::mouseClick(small.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    EXPECT_TRUE(libreOfficeHadItsFiles);

    ASSERT_FALSE(seen.text.isEmpty());
    ASSERT_FALSE(seen.converters.isEmpty());
    // LibreOffice and everything it started end with the conversion.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::none_of(seen.converters.begin(), seen.converters.end(),
                                [](int pid) { return ::kill(pid, 0) == 0; });
        },
        30000));
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_EQ(RtfWriter::write(window->session().document()), before);
    EXPECT_FALSE(window->session().documentChanged());
    EXPECT_EQ(workingWindow(), nullptr);
    // Nothing of the conversion is left: no copy of the document, none of LibreOffice's files.
    EXPECT_EQ(OwnTemporaryFolder::leftovers(), QStringList());

    // The next import converts as ever.
    importThroughTheMenu(*window, docx);
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_TRUE(textOf(*window).contains(QStringLiteral("Dear guest, welcome.")));
}

// What conversions of a run that was killed left (LibreOffice's profile, its own temporary
// files, a copy of the user's document) goes when the program next starts; a running
// program's folders stay.
TEST_F(DesignerWordWaitTest, WhatAKilledRunLeftGoesAtTheNextStart)
{
    const OwnTemporaryFolder temporary(dataFolder() + QStringLiteral("/temporary"));
    // A run that was killed: a process that has ended, and one still running.
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(gone.waitForStarted(10000));
    const qint64 deadPid = gone.processId();
    gone.kill();
    ASSERT_TRUE(gone.waitForFinished(10000));
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted(10000));

    const QDir temp(QDir::tempPath());
    const auto place = [&](const QString& folder, const QString& file) {
        ASSERT_TRUE(temp.mkpath(folder + u'/' + file.section(u'/', 0, -2)));
        QFile f(temp.filePath(folder + u'/' + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left");
    };
    ASSERT_NE(::kill(pid_t(deadPid), 0), 0) << "the process is gone";
    const QString killedProfile = QStringLiteral("tavrin-soffice-%1-a1B2c3").arg(deadPid);
    const QString killedWork = QStringLiteral("tavrin-word-%1-d4E5f6").arg(deadPid);
    const QString liveWork = QStringLiteral("tavrin-word-%1-g7H8i9").arg(running.processId());
    const QString ownWork = QStringLiteral("tavrin-word-%1-j0K1l2").arg(::getpid());
    const QString someoneElses = QStringLiteral("letters-to-keep");
    place(killedProfile, QStringLiteral("user/registrymodifications.xcu"));
    place(killedWork, QStringLiteral("document.docx"));
    place(killedWork, QStringLiteral("tmp/lu12345abc.tmp/file"));
    place(liveWork, QStringLiteral("document.docx"));
    place(ownWork, QStringLiteral("document.docx"));
    place(someoneElses, QStringLiteral("letter.docx"));

    WordConverter::removeLeftovers();

    EXPECT_FALSE(temp.exists(killedProfile));
    EXPECT_FALSE(temp.exists(killedWork));
    EXPECT_TRUE(temp.exists(liveWork + QStringLiteral("/document.docx")));
    EXPECT_TRUE(temp.exists(ownWork + QStringLiteral("/document.docx")));
    EXPECT_TRUE(temp.exists(someoneElses + QStringLiteral("/letter.docx")));
    running.kill();
    running.waitForFinished();
}

} // namespace
