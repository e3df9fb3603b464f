#pragma once
#include "ReportFixtures.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <cctype>
#include <string>

namespace tavrin::reports::test {

// A document by report name with the common members as a caller sets them, then the document's
// own members (`more`), run.
inline std::unique_ptr<IReportDocument> runReportWith(const QString& reportName, const QString& databaseFile,
                                                      const QVariantMap& more, const QString& criteria = QStringLiteral("As chosen"))
{
    Report library;
    auto doc = library.GetNewReport(reportName);
    if (!doc) throw ReportError(QStringLiteral("no document for ") + reportName);
    doc->setMember(QStringLiteral("TimeFormat"), userFormats().time);
    doc->setMember(QStringLiteral("DateFormat"), userFormats().date);
    doc->setMember(QStringLiteral("ConnectionString"), databaseFile);
    doc->setMember(QStringLiteral("Criteria"), criteria);
    doc->setMember(QStringLiteral("ReportName"), reportName);
    for (auto it = more.cbegin(); it != more.cend(); ++it) doc->setMember(it.key(), it.value());
    doc->Run();
    return doc;
}

// Every page of the document with a page mark, fields joined by " | ".
inline QString goldenPagesText(const IReportDocument& doc)
{
    QString text;
    for (int p = 0; p < doc.pageCount(); ++p)
        text += QStringLiteral("=== page %1 ===\n").arg(p + 1) + doc.pageText(p, QStringLiteral(" | ")) + QLatin1Char('\n');
    return text;
}

// A golden case's test name: its file name with every other character than a letter or digit
// as "_".
template <typename Case> std::string goldenCaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

} // namespace tavrin::reports::test
