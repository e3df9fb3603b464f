#include "PageSetupKit.h"
#include "PaperNames.h"
#include "ProcessLocale.h"

#include <QPushButton>
#include <QRadioButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Page Setup shows millimetres whole and inches to three decimals (a standard sheet to two): the
// label stock 63.5 x 38.1 mm shows 63 by 38 and the 4.125 x 9.5 in envelope 105 by 241. A user who only opens the dialog and
// presses OK changes no length, whichever unit it shows (or is switched to) and whatever the
// locale's decimal mark.
struct UntouchedCase {
    const char* name;
    long paperType;
    long units;           // as stored, so the dialog opens in it
    const char* locale;   // the user's locale, for Qt and for the C library
    bool switchUnits;     // the user shows the other unit before OK
};

class UntouchedLengths : public PageSetupTest, public ::testing::WithParamInterface<UntouchedCase> {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved_);
        PageSetupTest::TearDown();
    }
    // The stored lengths of the paper, by column.
    QVariantMap lengths(const QString& table, const QStringList& columns, const QString& key, long id)
    {
        const auto row = db().selectOne(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(", "), table, key),
                                        {qlonglong(id)});
        QVariantMap out;
        for (const QString& c : columns) out.insert(c, row->value(c));
        return out;
    }
    QLocale saved_;
};

TEST_P(UntouchedLengths, OkWithoutAChangeKeepsEveryStoredLength)
{
    const UntouchedCase& c = GetParam();
    ProcessLocale user(c.locale);
    ASSERT_TRUE(user.isSet()) << c.locale << " is missing (scripts/setup makes it)";
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale).section('.', 0, 0)));

    QString table, key;
    QStringList columns;
    long id = 0;
    if (c.paperType == PaperLabel) {
        // Avery L7160: 63.5 x 38.1 mm labels, 21 to an A4 sheet.
        table = "LabelDefinitions", key = "LabelID", id = 30;
        columns = {"LabelHeight", "LabelWidth", "TopMargin", "LeftMargin", "HPitch", "VPitch", "Width", "Height"};
        ASSERT_EQ(db().scalar("SELECT PartNumber FROM LabelDefinitions WHERE LabelID = 30").toString(), "L7160");
        db().execute("UPDATE LabelDefinitions SET UnitsOfMeasure = ? WHERE LabelID = 30", {qlonglong(c.units)});
    } else {
        // A 4.125 x 9.5 in envelope with both addresses at typed places.
        table = "EnvelopeSetup", key = "EnvelopeID", id = addEnvelope(addParty("Garden party"));
        columns = {"Height", "Width", "ContentTopMargin", "ContentLeftMargin", "ReturnTopMargin", "ReturnLeftMargin"};
        db().execute("UPDATE EnvelopeSetup SET UnitsOfMeasure = ?, ContentPosition = 1, ContentTopMargin = 2160, "
                     "ContentLeftMargin = 4320, ReturnAddressPosition = 1, ReturnTopMargin = 360, ReturnLeftMargin = 510 "
                     "WHERE EnvelopeID = ?", {qlonglong(c.units), qlonglong(id)});
    }
    const QVariantMap before = lengths(table, columns, key, id);

    QStringList shown;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        EXPECT_EQ(dialog->optMillimeters->isChecked(), c.units == PaperUnits::Millimetres);
        shown << dialog->sngHeight->text() << dialog->sngWidth->text();
        if (c.paperType == PaperLabel) shown << dialog->sngLabelDim[0]->text() << dialog->sngLabelDim[1]->text();
        else shown << dialog->sngContentLeftMargin->text();
        if (c.switchUnits) (c.units == PaperUnits::Inches ? dialog->optMillimeters : dialog->optInches)->click();
        dialog->cmdOK->click();
    });
    long paperId = id;
    QString description;
    ASSERT_TRUE(frmPageSetup::Setup_Paper(paperId, 1, description, c.paperType, nullptr));

    // What the dialog showed: rounded, in the locale's own decimal mark.
    const QLocale locale;
    QStringList expected;
    if (c.paperType == PaperLabel) {
        expected = c.units == PaperUnits::Millimetres ? QStringList{"297", "210", "38", "63"}
                                                      : QStringList{locale.toString(11.69, 'f', 2), locale.toString(8.27, 'f', 2),
                                                                    locale.toString(1.5, 'f', 1), locale.toString(2.5, 'f', 1)};
    } else {
        expected = c.units == PaperUnits::Millimetres ? QStringList{"105", "241", "76"}
                                                      : QStringList{locale.toString(4.12, 'f', 2), locale.toString(9.5, 'f', 1), "3"};
    }
    EXPECT_EQ(shown, expected);

    const QVariantMap after = lengths(table, columns, key, id);
    for (const QString& column : columns)
        EXPECT_NEAR(after.value(column).toDouble(), before.value(column).toDouble(), 0.01) << column.toStdString();
}

const UntouchedCase kUntouchedCases[] = {
    {"StockInInches", PaperLabel, PaperUnits::Inches, "C.UTF-8", false},
    {"StockInMillimetres", PaperLabel, PaperUnits::Millimetres, "C.UTF-8", false},
    {"StockInInchesGerman", PaperLabel, PaperUnits::Inches, "de_DE.UTF-8", false},
    {"StockInMillimetresGerman", PaperLabel, PaperUnits::Millimetres, "de_DE.UTF-8", false},
    {"EnvelopeInInches", PaperEnvelope, PaperUnits::Inches, "C.UTF-8", false},
    {"EnvelopeInMillimetres", PaperEnvelope, PaperUnits::Millimetres, "C.UTF-8", false},
    {"EnvelopeInInchesGerman", PaperEnvelope, PaperUnits::Inches, "de_DE.UTF-8", false},
    {"EnvelopeInMillimetresGerman", PaperEnvelope, PaperUnits::Millimetres, "de_DE.UTF-8", false},
    {"StockSwitchedToMillimetresGerman", PaperLabel, PaperUnits::Inches, "de_DE.UTF-8", true},
    {"EnvelopeSwitchedToInchesGerman", PaperEnvelope, PaperUnits::Millimetres, "de_DE.UTF-8", true},
};
INSTANTIATE_TEST_SUITE_P(Papers, UntouchedLengths, ::testing::ValuesIn(kUntouchedCases),
                         [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.name); });

} // namespace
