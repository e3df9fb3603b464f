/*
 * Reads the templates stored as RTF in the StationeryTemplates table and checks that the merge
 * field names in them are real fields. A template goes from its database row through RtfReader
 * into a document, where the fields MergeFields finds are counted against the names. One test
 * counts names in the document's text and in a fresh save, the other in the stored RTF itself.
 * Without rows in the table both are skipped.
 */
#include "MergeFields.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TestEnvironment.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// The first entry must stay the guest's name, as the test below picks it out by index 0.
const QStringList kMergeFieldNames = {QStringLiteral("<Guest's Name Here>"), QStringLiteral("<Menu Selection>"),
                                      QStringLiteral("<Table#>"), QStringLiteral("<Seat#>")};

class ShippedTemplates : public test::TavrinTest {};

} // namespace

// Every merge field name a shipped template shows is a field, and the template survives
// being saved by the kit.
TEST_F(ShippedTemplates, LoadWithTheirMergeFieldsFoundAsFields)
{
    const auto rows = db().select(QStringLiteral("SELECT TemplateID, Style, Document FROM StationeryTemplates"));
    if (rows.isEmpty())
        GTEST_SKIP() << "the shipped database holds no templates yet";
    for (const QSqlRecord& row : rows) {
        SCOPED_TRACE(row.value("Style").toString().toStdString());
        const QString stored = row.value("Document").toString();
        if (stored.isEmpty())
            continue;
        auto doc = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(stored.toLatin1(), *doc).ok);
        const QList<FieldInfo> fields = MergeFields::fields(*doc);
        EXPECT_FALSE(fields.isEmpty());
        for (const QString& name : kMergeFieldNames) {
            // A name that is plain text raises the count in the text but not among the fields, so
            // unequal counts give it away. A name the template lacks is 0 on both sides.
            const auto asField = std::count_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.text == name; });
            EXPECT_EQ(doc->toPlainText().count(name), asField) << name.toStdString();
        }
        const int guest = MergeFields::findField(*doc, kMergeFieldNames[0]);
        if (doc->toPlainText().contains(kMergeFieldNames[0])) {
            EXPECT_GT(guest, 0);
        }
        const QString saved = QString::fromLatin1(RtfWriter::write(*doc));
        // A second copy of the name in the RTF, beside the field's text, would raise this count.
        EXPECT_EQ(saved.count(kMergeFieldNames[0]), doc->toPlainText().count(kMergeFieldNames[0]));
    }
}

// The stored RTF is in the writer's form: each field's name appears once, as its text, so
// whatever replaces a field name in the RTF text replaces the field and nothing else.
TEST_F(ShippedTemplates, StoredRtfNamesEachFieldOnce)
{
    const auto rows = db().select(QStringLiteral("SELECT Style, Document FROM StationeryTemplates"));
    if (rows.isEmpty())
        GTEST_SKIP() << "the shipped database holds no templates yet";
    for (const QSqlRecord& row : rows) {
        SCOPED_TRACE(row.value("Style").toString().toStdString());
        const QString stored = row.value("Document").toString();
        auto doc = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(stored.toLatin1(), *doc).ok);
        for (const QString& name : kMergeFieldNames) {
            const QList<FieldInfo> fields = MergeFields::fields(*doc);
            // Matched by the field's data here, where the test above goes by its text.
            const auto named = std::count_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.data == name; });
            EXPECT_EQ(stored.count(name), named) << name.toStdString();
        }
    }
}
