#include "AddressBookFiles.h"
#include "GuestsScreenSupport.h"
#include "ImportScreenSupport.h"
#include "QStringPrinter.h"

#include <QPushButton>
#include <QSqlRecord>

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

// Couples written in one cell, beside the household's last name and, on some rows, the
// partner's own: each person keeps a name whatever order the columns are mapped in.
const QList<QStringList> kCouples{
    {"Name", "Last name", "Partner's last name", "Street"},
    {"John and Mary Ann Smith", "Smith", "", "1 Elm St"},
    {"Peter & Paula", "Berg", "Roe", "2 Oak Rd"},
    {"Tom and Mai Do", "Do", "", "3 Pine Ave"},
    {"Ann Lee", "Lee", "", "4 Bay St"},
};

struct CoupleMapping {
    const char* name;
    QList<std::pair<int, QString>> order;   // the address is mapped last
    QStringList households;
};

inline void PrintTo(const CoupleMapping& m, std::ostream* os) { *os << m.name; }

const QStringList kWithOwnLastName{"John/Smith + Mary Ann/Smith", "Peter/Berg + Paula/Roe", "Tom/Do + Mai/Do", "Ann/Lee"};
const QStringList kWithoutOwnLastName{"John/Smith + Mary Ann/Smith", "Peter/Berg + Paula/Berg", "Tom/Do + Mai/Do", "Ann/Lee"};
const std::pair<int, QString> kFirst{1, "First Name"}, kLast{2, "Last Name"}, kPartnerLast{3, "Significant Other Last Name"};

// Every order the drop-down allows: once a split has added the partner's last-name column, the
// file's own column can no longer take that target.
const CoupleMapping kCoupleMappings[] = {
    {"FirstThenLast", {kFirst, kLast}, kWithoutOwnLastName},
    {"LastThenFirst", {kLast, kFirst}, kWithoutOwnLastName},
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
                                    ? QStringList{"Smith, John and Mary Ann", "Berg, Peter and Paula Roe", "Do, Tom and Mai", "Lee, Ann"}
                                    : QStringList{"Smith, John and Mary Ann", "Berg, Peter and Paula", "Do, Tom and Mai", "Lee, Ann"};
    EXPECT_EQ(listed(entries).size(), entries.size()) << listed(entries).join(QLatin1String(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Orders, ImportedCouples,
                         ::testing::Combine(::testing::ValuesIn(kCoupleMappings), ::testing::ValuesIn(addressBookForms())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + addressBookFormName(std::get<1>(info.param));
                         });

} // namespace
