#pragma once
#include "AppContext.h"
#include "DefaultLocale.h"
#include "MemberRun.h"
#include "TestEnvironment.h"
#include "UsFormsInLocale.h"

#include <QFile>
#include <QLocale>
#include <optional>

namespace tavrin::reports::test {

// While a golden test runs, Qt's C locale (the C pass) stands for a US desktop, whose pages the
// golden files hold; any other locale stays in force.
class UsUnderC {
public:
    UsUnderC()
    {
        if (QLocale().language() == QLocale::C) us_.emplace(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    std::optional<tavrin::test::DefaultLocale> us_;
};

// A test of report pages against their golden file, the reviewed US page: under another locale the
// page must read as the US page does with its dates, times and amounts in that locale's forms.
// Documents get the date and time forms the program derives from the locale.
class LocalisedGoldenTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        context().loadDisplayFormats();
    }

    // `usText` as the locale in force prints it.
    tavrin::test::LocalisedText inLocale(const QString& usText)
    {
        return tavrin::test::UsFormsInLocale(QLocale(), context().DateFormat(), context().TimeFormat()).localised(usText);
    }

    // Compares the document's pages with the golden file; TAVRIN_REWRITE_GOLDEN=1 writes the file,
    // in the US pass only.
    void expectPages(const IReportDocument& doc, const QString& file)
    {
        const QString actual = goldenPagesText(doc);
        const QString path = QStringLiteral(TAVRIN_GOLDEN_DIR "/") + file + QStringLiteral(".txt");
        if (qEnvironmentVariableIntValue("TAVRIN_REWRITE_GOLDEN") == 1) {
            ASSERT_EQ(QLocale().name().toStdString(), "en_US") << "golden files hold the US pages: rewrite them with LC_ALL=C.UTF-8";
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            out.write(actual.toUtf8());
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString()
                                                  << " (TAVRIN_REWRITE_GOLDEN=1 writes it)";
        const QString mismatches = inLocale(QString::fromUtf8(in.readAll())).mismatches(actual);
        EXPECT_TRUE(mismatches.isEmpty()) << "pages of " << file.toStdString() << " under " << QLocale().name().toStdString()
                                          << " differ from the golden file:\n" << mismatches.toStdString();
    }

private:
    UsUnderC locale_;
};

} // namespace tavrin::reports::test
