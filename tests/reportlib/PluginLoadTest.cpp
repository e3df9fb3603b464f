/*
 * Opens the report library at run time, casts its root object to the factory interface and asks a
 * report made by it for two names, both of which must come back as null rather than as a document.
 */
#include "ReportApi.h"

#include <QPluginLoader>
#include <gtest/gtest.h>

using namespace tavrin::reports;

// Loads the library the way the program does, without linking it.
TEST(ReportPlugin, LoadsThroughTheFactoryAndUnknownNamesGiveNothing)
{
    QPluginLoader loader(QStringLiteral(TAVRIN_REPORTS_LIBRARY));
    QObject* root = loader.instance();
    ASSERT_NE(root, nullptr) << loader.errorString().toStdString();
    auto* factory = qobject_cast<ReportFactory*>(root);
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<IReport> report = factory->newReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetNewReport("No Such Report"), nullptr);
    EXPECT_EQ(report->GetNewReport("Checklist - Calendar"), nullptr);
}
