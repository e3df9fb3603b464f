#include "ChildRun.h"
#include "DesignerWindowKit.h"
#include "HtmlImport.h"
#include "RtfWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The reader program lives beside the program: an installation that lost it, or holds it
// without the right to run it, is told so by name, not taken for a bad file. The import runs in
// a copy of this test program in a folder of its own, beside such a reader or none.

const char kInsideCopy[] = "TAVRIN_TEST_READER_BROKEN";

struct BrokenReader {
    const char* name;
    bool present;   // there, but not executable
};

void PrintTo(const BrokenReader& c, std::ostream* os) { *os << c.name; }

class DesignerMissingReaderTest : public DesignerWindowTest, public ::testing::WithParamInterface<BrokenReader> {};

TEST_P(DesignerMissingReaderTest, HtmlImportNamesTheMissingProgramAndKeepsTheDocument)
{
    if (qEnvironmentVariableIsSet(kInsideCopy)) {
        auto window = openItem(letterRtf(QStringLiteral("Old")));
        const QByteArray before = RtfWriter::write(window->session().document());
        importThroughTheMenu(*window, writeFile(QStringLiteral("letter.html"), "<p>Dear guest</p>"));
        EXPECT_EQ(promptStandIn.messages(), QStringList{HtmlImport::missingReaderMessage()});
        EXPECT_TRUE(promptStandIn.lastText().contains(QLatin1String(kReaderProgram)));
        EXPECT_TRUE(promptStandIn.lastText().contains(readerProgramPath()));
        EXPECT_EQ(RtfWriter::write(window->session().document()), before);
        EXPECT_FALSE(window->session().documentChanged());
        return;
    }
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    if (GetParam().present) {
        const QString reader = folder.filePath(QLatin1String(kReaderProgram));
        ASSERT_TRUE(QFile::copy(readerProgramPath(), reader));
        ASSERT_TRUE(QFile::setPermissions(reader, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kInsideCopy), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy, {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                                 QLatin1String(test->name()))});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

const BrokenReader kBroken[] = {{"Missing", false}, {"NotExecutable", true}};

INSTANTIATE_TEST_SUITE_P(Readers, DesignerMissingReaderTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
