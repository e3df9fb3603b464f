#include "ChildRun.h"
#include "DesignerWindowKit.h"
#include "HtmlImport.h"
#include "ProgramCopy.h"
#include "RtfWriter.h"

#include <QDir>
#include <QFile>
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
    runCurrentTestInACopy(kInsideCopy, [present = GetParam().present](const QString& folder) {
        if (!present)
            return;
        const QString reader = QDir(folder).filePath(QLatin1String(kReaderProgram));
        ASSERT_TRUE(QFile::copy(readerProgramPath(), reader));
        ASSERT_TRUE(QFile::setPermissions(reader, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    });
}

const BrokenReader kBroken[] = {{"Missing", false}, {"NotExecutable", true}};

INSTANTIATE_TEST_SUITE_P(Readers, DesignerMissingReaderTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
