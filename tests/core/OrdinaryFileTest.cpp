/*
 * Checks that readOrdinaryFile returns the bytes of an ordinary file and refuses anything else
 * with the right reason, without hanging. The table test puts one kind of object at a path, reads
 * it once and compares the result, the refusal and its message. The second test reads a path again
 * and again while SwappedPath changes what stands there. Watchdog objects bound the reads, since
 * opening a pipe that has no writer can block for good.
 */
#include "HostileFiles.h"
#include "OrdinaryFile.h"
#include "Watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kLetter = "First\tLast\r\nJohn\tSmith\r\n";

// What can stand at a path the user names: only an ordinary file is read, everything else is
// refused at once, saying why.
struct StandingThere {
    const char* name;
    // Gets the temporary folder, creates the object in it and returns the path to read. An empty
    // string means the setup failed, which the test stops on before reading.
    std::function<QString(const QString& folder)> placed;   // the path read
    FileRefusal why;
    const char* reason;
};

void PrintTo(const StandingThere& s, std::ostream* os) { *os << s.name; }

class OrdinaryFileTest : public ::testing::TestWithParam<StandingThere> {
protected:
    // GoogleTest builds a new fixture for each row, so the rows can all use people.txt without
    // meeting each other's files.
    QTemporaryDir folder_;
};

TEST_P(OrdinaryFileTest, OnlyAnOrdinaryFileIsRead)
{
    const QString path = GetParam().placed(folder_.path());
    ASSERT_FALSE(path.isEmpty());
    // Starts as a refusal, so a successful read has to set None itself.
    FileRefusal why = FileRefusal::Unreadable;
    std::optional<QByteArray> bytes;
    {
        // The block keeps the time limit to the read alone.
        Watchdog hang(30s, std::string("reading ") + GetParam().name);
        bytes = readOrdinaryFile(path, 1 << 20, &why);
    }
    EXPECT_EQ(why, GetParam().why);
    EXPECT_EQ(bytes.has_value(), GetParam().why == FileRefusal::None);
    if (bytes) EXPECT_EQ(*bytes, kLetter);
    EXPECT_EQ(fileRefusalReason(why), QString::fromUtf8(GetParam().reason));
}

// Returns an empty string if the file cannot be opened or is written only in part. The file is
// closed on return, so its buffered bytes are written out before the caller reads the path.
QString fileAt(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// The limit passed to the reader is 1 << 20, or 1048576 bytes. LargerThanAllowed is 1048577 bytes
// long, just one too many. A link is accepted when it ends at an ordinary file, so being a link is
// no ground for refusal.
const StandingThere kStanding[] = {
    {"OrdinaryFile", [](const QString& f) { return fileAt(f + "/people.txt", kLetter); }, FileRefusal::None, ""},
    {"LinkToAnOrdinaryFile",
     [](const QString& f) {
         return !fileAt(f + "/people.txt", kLetter).isEmpty() && QFile::link(f + "/people.txt", f + "/link.txt")
                    ? f + "/link.txt"
                    : QString();
     },
     FileRefusal::None, ""},
    {"Pipe", [](const QString& f) { return pipeAt(f + "/people.txt") ? f + "/people.txt" : QString(); },
     FileRefusal::NotAFile, "It is not an ordinary file."},
    {"LinkToTheZeroDevice", [](const QString& f) { return zeroDeviceAt(f + "/people.txt") ? f + "/people.txt" : QString(); },
     FileRefusal::NotAFile, "It is not an ordinary file."},
    {"Folder", [](const QString& f) { return f; }, FileRefusal::NotAFile, "It is not an ordinary file."},
    {"LargerThanAllowed",
     [](const QString& f) { return sparseFileAt(f + "/people.txt", (1 << 20) + 1, kLetter) ? f + "/people.txt" : QString(); },
     FileRefusal::TooLarge, "The file is too large."},
    {"LinkLoop", [](const QString& f) { return linkLoopAt(f + "/people.txt") ? f + "/people.txt" : QString(); },
     FileRefusal::LinkLoop, "Its links lead round in a loop and never to a file."},
    {"Missing", [](const QString& f) { return f + "/none.txt"; }, FileRefusal::Unreadable, ""},
};

INSTANTIATE_TEST_SUITE_P(Paths, OrdinaryFileTest, ::testing::ValuesIn(kStanding),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program switches the path between a file and a pipe while it is read, many times:
// each read ends with the file's bytes or refused as no ordinary file, and never with the
// pipe's wait.
class SwappedUnderTheReader : public ::testing::TestWithParam<bool> {};

TEST_P(SwappedUnderTheReader, EveryReadEndsWithoutWaitingOnThePipe)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.txt"));
    // Declared after the folder and so destroyed before it: the switching object is gone by the
    // time the directory is removed.
    const SwappedPath swapped(path, kLetter, GetParam());
    ASSERT_TRUE(swapped.ready());
    Watchdog hang(60s, "reading a path swapped with a pipe");
    int read = 0, refused = 0;
    for (int i = 0; i < 150; ++i) {
        // Set afresh on each pass, so a refusal has to be reported by this read and cannot be left
        // from the last one.
        FileRefusal why = FileRefusal::None;
        const std::optional<QByteArray> bytes = readOrdinaryFile(path, 1 << 20, &why);
        if (bytes) {
            EXPECT_EQ(*bytes, kLetter);
            ++read;
        } else {
            EXPECT_EQ(why, FileRefusal::NotAFile);
            ++refused;
        }
    }
    // How many reads meet the file and how many the pipe depends on timing, so only the sum is
    // fixed.
    EXPECT_EQ(read + refused, 150);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwappedUnderTheReader, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "ThroughALink" : "InPlace"); });

} // namespace
