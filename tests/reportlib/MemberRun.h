#pragma once
#include "ReportFixtures.h"

#include <QFile>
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

// Compares a document's pages with its golden file; TAVRIN_REWRITE_GOLDEN=1 writes the file.
inline void expectGolden(const IReportDocument& doc, const QString& file)
{
    const QString actual = goldenPagesText(doc);
    const QString path = QStringLiteral(TAVRIN_GOLDEN_DIR "/") + file + QStringLiteral(".txt");
    if (qEnvironmentVariableIntValue("TAVRIN_REWRITE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString()
                                              << " (TAVRIN_REWRITE_GOLDEN=1 writes it)";
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(in.readAll()).toStdString());
}

} // namespace tavrin::reports::test
