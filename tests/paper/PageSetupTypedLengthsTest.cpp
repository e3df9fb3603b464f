#include "DefaultLocale.h"
#include "PageSetupKit.h"
#include "PaperNames.h"
#include "ParamNames.h"
#include "TypedNumber.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using namespace tavrin;
using namespace tavrin::test;

namespace {

enum class Kind { Envelope, LabelStock, Page };

struct TypedLengthCase {
    const char* locale;
    Kind kind;
    const char* typed;
    double stored;        // inches the field shows after a unit change; < 0: refused
    const char* refusal = " must be a length in inches, such as 1.5.";   // how a refusal ends
};

void PrintTo(const TypedLengthCase& c, std::ostream* os) { *os << c.locale << " \"" << c.typed << '"'; }

class PageSetupTypedLengthTest : public PageSetupTest, public ::testing::WithParamInterface<TypedLengthCase> {
protected:
    // Every length of the kind open to typing: custom positions on an envelope, a custom page
    // size with half-inch margins.
    std::unique_ptr<frmPageSetup> openDialog(Kind kind)
    {
        if (kind == Kind::Envelope) {
            auto dialog = std::make_unique<frmPageSetup>(addEnvelope(addParty(QStringLiteral("Picnic %1").arg(++parties_))), 1,
                                                         PaperEnvelope, nullptr);
            dialog->optContentCustom->click();
            dialog->optReturnCustom->click();
            dialog->optInches->click();
            return dialog;
        }
        if (kind == Kind::LabelStock) {
            auto dialog = std::make_unique<frmPageSetup>(0, 0, PaperLabel, &record_);
            dialog->optInches->click();
            return dialog;
        }
        record_.setPaperSize(256);
        record_.setOrientation(1);
        record_.setWidth(12240);
        record_.setHeight(15840);
        for (auto set : {&CDocument::setTopMargin, &CDocument::setBottomMargin, &CDocument::setLeftMargin,
                         &CDocument::setRightMargin})
            (record_.*set)(720);
        return std::make_unique<frmPageSetup>(7, 0, PaperStationery, &record_);
    }

    CDocument record_;
    int parties_ = 0;
};

// The length fields the user can type into: those on a page the dialog shows, open to typing.
QList<QLineEdit*> lengthFields(frmPageSetup& dialog)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        if (!field->objectName().startsWith(QLatin1String("sng")) || !field->isEnabled()) continue;
        for (int tab = 0; tab < dialog.tabSetup->count(); ++tab)
            if (dialog.tabSetup->isTabVisible(tab) && dialog.tabSetup->widget(tab)->isAncestorOf(field))
                fields.append(field);
    }
    return fields;
}

QString captionOf(const frmPageSetup& dialog, const QLineEdit* field)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == field) return label->text().remove(QLatin1Char(':'));
    return {};
}

// A length typed with either decimal sign is stored; a text that is none is refused by a
// message naming the field and the form it wants, and the length stays as it was. What is
// stored is read back through the dialog: inches to millimetres and back shows the record.
TEST_P(PageSetupTypedLengthTest, EitherDecimalSignIsALengthAndAnythingElseIsRefusedByName)
{
    const TypedLengthCase& c = GetParam();
    DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    const qsizetype count = lengthFields(*openDialog(c.kind)).size();
    ASSERT_GE(count, 4);   // four or six on each kind's own page: a listed size has no typed height or width
    // A dialog of its own for each field: a page's margins must fit inside the size typed.
    for (qsizetype i = 0; i < count; ++i) {
        record_ = CDocument();
        const std::unique_ptr<frmPageSetup> dialog = openDialog(c.kind);
        QLineEdit* field = lengthFields(*dialog).at(i);
        const std::string where = field->objectName().toStdString();
        promptStandIn.calls.clear();
        const QString before = field->text();
        retype(field, QString::fromUtf8(c.typed));
        if (c.stored >= 0) {
            EXPECT_TRUE(promptStandIn.messages().isEmpty()) << where << ' ' << promptStandIn.messages().join(u'|').toStdString();
        } else {
            ASSERT_EQ(promptStandIn.messages().size(), 1) << where;
            const QString message = promptStandIn.messages().first();
            EXPECT_TRUE(message.startsWith(captionOf(*dialog, field))) << where << ' ' << message.toStdString();
            EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal).replace(QStringLiteral("1.5"), typedNumber("1.5"))))
                << message.toStdString();
            if (auto* box = qobject_cast<QGroupBox*>(field->parentWidget()))
                EXPECT_TRUE(message.contains(box->title())) << message.toStdString();
            EXPECT_EQ(field->text(), before) << where;
        }
        dialog->optMillimeters->click();
        dialog->optInches->click();
        const QString shown = c.stored >= 0 ? PaperUnits::text(c.stored, 3) : before;
        EXPECT_EQ(field->text(), shown) << where;
    }
}

std::vector<TypedLengthCase> typedLengthCases()
{
    std::vector<TypedLengthCase> cases;
    for (const char* locale : {"de_DE", "fr_FR", "en_US"})
        for (Kind kind : {Kind::Envelope, Kind::LabelStock, Kind::Page}) {
            cases.push_back({locale, kind, "2.3333", 2.333});
            cases.push_back({locale, kind, "2,3333", 2.333});
            cases.push_back({locale, kind, "2", 2});
            cases.push_back({locale, kind, "abc", -1});
            // A group mark where the locale puts one would read a thousand as one; an exponent
            // is no way to write a length.
            const QString group = QLocale(QString::fromLatin1(locale)).groupSeparator();
            if (group == QLatin1String(".") || group == QLatin1String(",")) {
                cases.push_back({locale, kind, group == QLatin1String(".") ? "1.000" : "1,000", -1});
                cases.push_back({locale, kind, group == QLatin1String(".") ? "1,000" : "1.000", 1});
            } else {
                cases.push_back({locale, kind, "1.000", 1});
                cases.push_back({locale, kind, "1,000", 1});
            }
            cases.push_back({locale, kind, "1e3", -1});
            cases.push_back({locale, kind, "1e-1", -1});
            // Beyond the largest paper, as the paper's own size is refused (a page's margins
            // are refused as not fitting it).
            if (kind != Kind::Page) {
                cases.push_back({locale, kind, "23", -1, " must be no greater than 22 in."});
                cases.push_back({locale, kind, "1000000000000000000000000000000000000000", -1, " must be no greater than 22 in."});
            }
        }
    return cases;
}

std::string typedLengthName(const ::testing::TestParamInfo<TypedLengthCase>& info)
{
    static const char* const kinds[] = {"Envelope", "LabelStock", "Page"};
    return caseName(std::string(info.param.locale) + ' ' + kinds[int(info.param.kind)] + ' ' + info.param.typed,
                    info.index);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PageSetupTypedLengthTest, ::testing::ValuesIn(typedLengthCases()), typedLengthName);

// A count reads as every count does: "3,0" and "3.0" are 3 under any locale, a count in the
// desktop's own grouping as meant; what is no whole count is refused by the field's name and the
// form it takes, and the count stays as it was.
struct TypedCountCase {
    const char* locale;
    const char* typed;
    long stored;   // 0: refused
};

void PrintTo(const TypedCountCase& c, std::ostream* os) { *os << c.locale << " \"" << c.typed << '"'; }

class PageSetupTypedCountTest : public PageSetupTest, public ::testing::WithParamInterface<TypedCountCase> {};

TEST_P(PageSetupTypedCountTest, AWholeCountIsStoredAndAnythingElseIsRefusedByName)
{
    const TypedCountCase& c = GetParam();
    DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    for (int index : {0, 1}) {
        CDocument record;
        frmPageSetup dialog(0, 0, PaperLabel, &record);
        QLineEdit* field = dialog.lngLabelDim[index];
        retype(field, QStringLiteral("7"));
        ASSERT_EQ(index == 0 ? record.NumberAcross() : record.NumberDown(), 7);
        promptStandIn.calls.clear();
        retype(field, QString::fromUtf8(c.typed));
        const long stored = index == 0 ? record.NumberAcross() : record.NumberDown();
        if (c.stored > 0) {
            EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.messages().join(u'|').toStdString();
            EXPECT_EQ(stored, c.stored);
        } else {
            const QString name = index == 0 ? QStringLiteral("Number Across") : QStringLiteral("Number Down");
            EXPECT_EQ(promptStandIn.messages(), QStringList{name + QStringLiteral(" must be a whole number from 1 to 100000, such as 3.")});
            EXPECT_EQ(stored, 7);
            EXPECT_EQ(field->text(), QStringLiteral("7"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PageSetupTypedCountTest,
    ::testing::Values(TypedCountCase{"de_DE", "3,0", 3}, TypedCountCase{"de_DE", "3.0", 3}, TypedCountCase{"en_US", "3.0", 3},
                      TypedCountCase{"en_US", "3,0", 3}, TypedCountCase{"sv_SE", "1,0", 1}, TypedCountCase{"de_DE", "12", 12},
                      TypedCountCase{"de_DE", "3,5", 0}, TypedCountCase{"en_US", "3.5", 0}, TypedCountCase{"en_US", "0", 0},
                      TypedCountCase{"en_US", "abc", 0}, TypedCountCase{"en_US", "1,000", 1000}, TypedCountCase{"de_DE", "1.000", 1000},
                      TypedCountCase{"en_US", "1.000", 0}, TypedCountCase{"de_DE", "1,000", 0}, TypedCountCase{"fr_FR", "1 000", 1000},
                      TypedCountCase{"en_US", "1e3", 0}, TypedCountCase{"en_US", "100001", 0}),
    [](const auto& info) { return caseName(std::string(info.param.locale) + ' ' + info.param.typed, info.index); });

} // namespace
