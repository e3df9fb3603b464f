#include "AddressBookFiles.h"
#include "DefaultLocale.h"
#include "GuestsScreenSupport.h"
#include "ImportScreenSupport.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QSqlRecord>

#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kWholeNameQuestion = QStringLiteral(
    "Tavrin has suspects that you have the first name and last name in the same column in some of the rows.  Tavrin tracks "
    "family and friends by first name and last name in two seperate fields. Would you like Tavrin to remove the last name "
    "from the first name field and copy it to the \"Last Name\" column?");
const QString kTwoNamesQuestion = QStringLiteral(
    "Tavrin has determined that you have two names in the first name column.  Tavrin tracks family and friends as "
    "individuals (a primary family member and a significant other). Would you like Tavrin to map the second name to the "
    "\"Significant Other First Name\" column?");

// An address book brought in through the import screen as a user does it: Browse, the
// questions answered Yes, each column mapped with its drop-down, Import File; then read where
// the user meets it: the household list, and the people stored.
class ImportedNamesTest : public GuestsScreenTest {
protected:
    // The questions the mapping asked, after Browse's own.
    QStringList importBook(const QList<QStringList>& rows, AddressBookForm form, const QList<std::pair<int, QString>>& mapping)
    {
        const QString path = writeAddressBook(rows, form, dataFolder(), QStringLiteral("contacts"));
        if (path.isEmpty()) {
            ADD_FAILURE() << "the address book could not be written";
            return {};
        }
        importScreen.resize(1024, 700);
        activateWindowOf(&importScreen);
        promptStandIn.paths.enqueue(path);
        importScreen.Browse();   // every question answered by its default, Yes
        EXPECT_TRUE(importScreen.chkFirstRow->isChecked());
        EXPECT_EQ(importScreen.lblRowCount->text(), QString::number(rows.size() - 1));
        promptStandIn.clear();
        for (const auto& [column, target] : mapping) EXPECT_TRUE(chooseMapping(importScreen, column, target)) << target.toStdString();
        const QStringList asked = promptStandIn.messages();
        QTest::mouseClick(importScreen.cmdButton[2], Qt::LeftButton);
        EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("Import was successful!")))
            << promptStandIn.messages().join(QLatin1Char('|')).toStdString();
        return asked;
    }

    // Each household's people, "first/last" of the primary then of the partner, " + " between.
    QStringList storedHouseholds()
    {
        QStringList households;
        qlonglong household = -1;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT n.GroupID, n.GFName, n.GLName FROM GuestNames n "
                                                             "JOIN GroupIDs g ON g.GroupID = n.GroupID WHERE g.Address <> '' "
                                                             "ORDER BY n.GroupID, n.Type"))) {
            const QString person = r.value(1).toString() + QLatin1Char('/') + r.value(2).toString();
            if (r.value(0).toLongLong() == household)
                households.last() += QStringLiteral(" + ") + person;
            else
                households << person;
            household = r.value(0).toLongLong();
        }
        return households;
    }

    // The household list's entries for the imported households, who all live at a street.
    QStringList listed(const QStringList& expected)
    {
        open();
        QStringList found;
        for (const QString& entry : entries())
            if (expected.contains(entry)) found << entry;
        return found;
    }

    frmImport importScreen;
};

// Whole names written in one cell, as each culture writes them, with the partner's whole name
// in a column of its own: the last name is taken from the end.
const QList<QStringList> kWholeNames{
    {"Name", "Surname", "Partner", "Street"},
    {"Maria de Lourdes Garcia", "", "", "1 Elm St"},
    {"Robert Y Chen", "", "", "2 Oak Rd"},
    {"Anna Le", "", "", "3 Pine Ave"},
    {"Jean de La Fontaine", "", "", "4 Bay St"},
    {"Pieter van de Ven", "", "Anneke van de Ven", "5 Dike Ln"},
    {"MARIA DE LA CRUZ Y SANTOS", "", "", "6 Main St"},
    {"Ali bin Hassan", "", "Fatima Al Rashid", "7 Palm Ct"},
    {"Mary Ann Smith", "", "Tran Do", "8 Hill Rd"},
    {"Lucia Silva e Costa", "", "", "9 Rua Nova"},
};

class ImportedWholeNames : public ImportedNamesTest, public ::testing::WithParamInterface<AddressBookForm> {};

TEST_P(ImportedWholeNames, SplitAsEachCultureWritesThem)
{
    const QStringList asked = importBook(kWholeNames, GetParam(),
                                         {{2, "Last Name"}, {1, "First Name"}, {3, "Significant Other First Name"},
                                          {4, "Address (Line 1)"}});
    EXPECT_EQ(asked, (QStringList{kWholeNameQuestion, kWholeNameQuestion}));
    EXPECT_EQ(storedHouseholds(), (QStringList{"Maria de Lourdes/Garcia", "Robert Y/Chen", "Anna/Le", "Jean/de La Fontaine",
                                               "Pieter/van de Ven + Anneke/van de Ven", "MARIA/DE LA CRUZ Y SANTOS",
                                               "Ali/bin Hassan + Fatima/Al Rashid", "Mary Ann/Smith + Tran/Do",
                                               "Lucia/Silva e Costa"}));
    const QStringList entries{"Garcia, Maria de Lourdes", "Chen, Robert Y", "Le, Anna", "de La Fontaine, Jean",
                              "van de Ven, Pieter and Anneke", "DE LA CRUZ Y SANTOS, MARIA", "bin Hassan, Ali and Fatima Al Rashid",
                              "Smith, Mary Ann and Tran Do", "Silva e Costa, Lucia"};
    EXPECT_EQ(listed(entries).size(), entries.size()) << listed(entries).join(QLatin1String(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, ImportedWholeNames, ::testing::ValuesIn(addressBookForms()),
                         [](const auto& info) { return std::string(addressBookFormName(info.param)); });

// A whole name and the split a person of its culture files: first name, last name, suffix.
struct FiledName {
    QString whole, first, last, suffix;
};

// The names of the fixture by the desktop locale they are read under; "" is any desktop.
const QMap<QString, QList<FiledName>>& filedNames()
{
    static const QMap<QString, QList<FiledName>> names = [] {
        QMap<QString, QList<FiledName>> byLocale;
        QFile file(QStringLiteral(TAVRIN_FIXTURES_DIR "/names/whole-names.txt"));
        if (!file.open(QIODevice::ReadOnly)) return byLocale;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('|'));
            if (line.startsWith(QLatin1Char('#')) || f.size() != 5) continue;
            byLocale[f[0]].append({f[1], f[2], f[3], f[4]});
        }
        return byLocale;
    }();
    return names;
}

class ImportedFiledNames : public ImportedNamesTest, public ::testing::WithParamInterface<QString> {};

// Whole names of many cultures in the first-name column, the question answered Yes: each
// person is stored as one of that culture files the name, a suffix in its own field.
TEST_P(ImportedFiledNames, SplitAsAPersonOfThatCultureFilesThem)
{
    std::optional<DefaultLocale> desktop;
    if (!GetParam().isEmpty()) desktop.emplace(QLocale(GetParam()));
    const QList<FiledName> names = filedNames().value(GetParam());
    ASSERT_FALSE(names.isEmpty());
    QList<QStringList> rows{{"Name", "Surname", "Street"}};
    for (qsizetype i = 0; i < names.size(); ++i) rows.append({names[i].whole, QString(), QStringLiteral("%1 Elm St").arg(i + 1)});
    const QStringList asked =
        importBook(rows, AddressBookForm::SpreadsheetCsv, {{2, "Last Name"}, {1, "First Name"}, {3, "Address (Line 1)"}});
    EXPECT_EQ(asked, QStringList{kWholeNameQuestion});
    QStringList stored;
    for (const QSqlRecord& r : db().select(QStringLiteral("SELECT n.GFName, n.GLName, n.GSuffix FROM GuestNames n JOIN GroupIDs g "
                                                         "ON g.GroupID = n.GroupID WHERE g.Address <> '' ORDER BY n.GroupID, n.Type")))
        stored << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString() + QLatin1Char('/') + r.value(2).toString();
    ASSERT_EQ(stored.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(stored[i], names[i].first + QLatin1Char('/') + names[i].last + QLatin1Char('/') + names[i].suffix)
            << names[i].whole.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, ImportedFiledNames, ::testing::ValuesIn(filedNames().keys()), [](const auto& info) {
    return info.param.isEmpty() ? std::string("AnyDesktop") : info.param.toStdString();
});

// Couples written in one cell, beside the household's last name and, on some rows, the
// partner's own: each person keeps a name whatever order the columns are mapped in.
const QList<QStringList> kCouples{
    {"Name", "Last name", "Partner's last name", "Street"},
    {"John and Mary Ann Smith", "Smith", "", "1 Elm St"},
    {"Peter & Paula", "Berg", "Roe", "2 Oak Rd"},
    {"Tom and Mai Do", "Do", "", "3 Pine Ave"},
    {"Ann Lee", "Lee", "", "4 Bay St"},
    {"Liam and Mary Ann", "Kelly", "", "5 Ash St"},
};

struct CoupleMapping {
    const char* name;
    QList<std::pair<int, QString>> order;   // the address is mapped last
    QStringList households;
};

inline void PrintTo(const CoupleMapping& m, std::ostream* os) { *os << m.name; }

const QStringList kWithOwnLastName{"John/Smith + Mary Ann/Smith", "Peter/Berg + Paula/Roe", "Tom/Do + Mai/Do", "Ann/Lee",
                                   "Liam/Kelly + Mary Ann/Kelly"};
const QStringList kWithoutOwnLastName{"John/Smith + Mary Ann/Smith", "Peter/Berg + Paula/Berg", "Tom/Do + Mai/Do", "Ann/Lee",
                                      "Liam/Kelly + Mary Ann/Kelly"};
const std::pair<int, QString> kFirst{1, "First Name"}, kLast{2, "Last Name"}, kPartnerLast{3, "Significant Other Last Name"};

// Every order: the file's own partner last-name column maps whatever was mapped before it, also
// after a split has added a column for that target; left unmapped, the household's name is taken.
const CoupleMapping kCoupleMappings[] = {
    {"FirstThenLast", {kFirst, kLast}, kWithoutOwnLastName},
    {"LastThenFirst", {kLast, kFirst}, kWithoutOwnLastName},
    {"FirstLastPartnerLast", {kFirst, kLast, kPartnerLast}, kWithOwnLastName},
    {"LastFirstPartnerLast", {kLast, kFirst, kPartnerLast}, kWithOwnLastName},
    {"PartnerLastFirstLast", {kPartnerLast, kFirst, kLast}, kWithOwnLastName},
    {"PartnerLastLastFirst", {kPartnerLast, kLast, kFirst}, kWithOwnLastName},
    {"FirstPartnerLastLast", {kFirst, kPartnerLast, kLast}, kWithOwnLastName},
    {"LastPartnerLastFirst", {kLast, kPartnerLast, kFirst}, kWithOwnLastName},
};

class ImportedCouples : public ImportedNamesTest,
                        public ::testing::WithParamInterface<std::tuple<CoupleMapping, AddressBookForm>> {};

TEST_P(ImportedCouples, EveryPersonKeepsAName)
{
    const auto& [mapping, form] = GetParam();
    const QStringList asked = importBook(kCouples, form, mapping.order + QList<std::pair<int, QString>>{{4, "Address (Line 1)"}});
    EXPECT_EQ(asked, (QStringList{kTwoNamesQuestion, kWholeNameQuestion}));
    EXPECT_EQ(storedHouseholds(), mapping.households);
    const QStringList entries = mapping.households == kWithOwnLastName
                                    ? QStringList{"Smith, John and Mary Ann", "Berg, Peter and Paula Roe", "Do, Tom and Mai", "Lee, Ann",
                                                  "Kelly, Liam and Mary Ann"}
                                    : QStringList{"Smith, John and Mary Ann", "Berg, Peter and Paula", "Do, Tom and Mai", "Lee, Ann",
                                                  "Kelly, Liam and Mary Ann"};
    EXPECT_EQ(listed(entries).size(), entries.size()) << listed(entries).join(QLatin1String(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Orders, ImportedCouples,
                         ::testing::Combine(::testing::ValuesIn(kCoupleMappings), ::testing::ValuesIn(addressBookForms())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + addressBookFormName(std::get<1>(info.param));
                         });

// Couples joined by the word of the desktop's language, and by "and" and "&" on every desktop.
struct LanguageCouple {
    const char* name;
    const char* locale;
    const char* cell;
    const char* last;
    const char* household;
};

inline void PrintTo(const LanguageCouple& c, std::ostream* os) { *os << c.name; }

const LanguageCouple kLanguageCouples[] = {
    {"GermanEachTheirOwnName", "de_CH", "Anna Keller und Marco Rossi", "", "Anna/Keller + Marco/Rossi"},
    {"German", "de_CH", "Regula und Beat", "Amrein", "Regula/Amrein + Beat/Amrein"},
    {"French", "fr_CH", "Marie et Jean", "Dupont", "Marie/Dupont + Jean/Dupont"},
    {"Spanish", "es_ES", "Ana y Luis", "García", "Ana/García + Luis/García"},
    {"Italian", "it_CH", "Lucia e Marco", "Rossi", "Lucia/Rossi + Marco/Rossi"},
    {"Dutch", "nl_NL", "Sanne en Daan", "de Vries", "Sanne/de Vries + Daan/de Vries"},
    {"AndOnAGermanDesktop", "de_CH", "John and Mary Ann", "Smith", "John/Smith + Mary Ann/Smith"},
    {"AmpersandOnAFrenchDesktop", "fr_CH", "Tom & Ann", "Lee", "Tom/Lee + Ann/Lee"},
    {"AndOnAnEnglishDesktop", "en_US", "Anna and Marco Rossi", "", "Anna/Rossi + Marco/Rossi"},
};

class ImportedLanguageCouples : public ImportedNamesTest, public ::testing::WithParamInterface<LanguageCouple> {};

TEST_P(ImportedLanguageCouples, SplitIntoTwoPeople)
{
    const LanguageCouple& c = GetParam();
    const DefaultLocale desktop{QLocale(QLatin1String(c.locale))};
    const QStringList asked = importBook({{"Name", "Last name", "Street"}, {QString::fromUtf8(c.cell), QString::fromUtf8(c.last), "1 Elm St"}},
                                         AddressBookForm::SpreadsheetCsv, {{2, "Last Name"}, {1, "First Name"}, {3, "Address (Line 1)"}});
    EXPECT_EQ(asked.value(0), kTwoNamesQuestion);
    EXPECT_EQ(storedHouseholds(), QStringList{QString::fromUtf8(c.household)});
}

INSTANTIATE_TEST_SUITE_P(Desktops, ImportedLanguageCouples, ::testing::ValuesIn(kLanguageCouples),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
