#include "FrozenRowsView.h"
#include "GuestsScreenSupport.h"
#include "ImportGridModel.h"
#include "LabelConfiguration.h"
#include "MergeScreenKind.h"
#include "QStringPrinter.h"
#include "ReportApi.h"
#include "frmImport.h"
#include "frmMergeList.h"
#include "frmPreview.h"

#include <QFile>
#include <QPushButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// An address book imported through the import screen, then seen where the user meets its
// partners: the household list and a printed label.
struct PartnerCase {
    const char* name;
    QByteArray file;          // tab-delimited, as an address book exports it
    QStringList mapping;      // mapping-row texts of the file's columns, in order
    QList<MsgButton> answers; // to the mapping row's questions, in the order they come
    QStringList listEntries;  // the household list, in its order
    QStringList labels;       // the printed labels, in list order
    QStringList partners;     // each partner's stored title, first, last and casual names, "/"-joined; empty: not read
    long labelOptions = lcLabelPerFamily | lcFormalNames | lcFirstNames | lcLastNames;
};

inline void PrintTo(const PartnerCase& c, std::ostream* os) { *os << c.name; }

class ImportedPartners : public GuestsScreenTest, public ::testing::WithParamInterface<PartnerCase> {
protected:
    void importFile()
    {
        const PartnerCase& c = GetParam();
        const QString path = dataFolder() + QStringLiteral("/address-book.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        frmImport importScreen;
        importScreen.txtFile->setText(path);
        promptStandIn.answers.enqueue(No);   // the first row is an address
        importScreen.LoadFileInGrid();
        for (MsgButton answer : c.answers) promptStandIn.answers.enqueue(answer);
        QAbstractItemModel* grid = importScreen.vsfImport->model();
        for (int column = 0; column < c.mapping.size(); ++column)
            grid->setData(grid->index(0, column), c.mapping[column], Qt::EditRole);
        EXPECT_TRUE(promptStandIn.answers.isEmpty()) << "a question the user answers was not asked";
        importScreen.cmdButton[2]->click();
        ASSERT_FALSE(promptStandIn.messages().isEmpty());
        ASSERT_TRUE(promptStandIn.messages().last().startsWith(QStringLiteral("Import was successful!")))
            << promptStandIn.messages().join(QLatin1Char('|')).toStdString();
    }

    QStringList storedPartners()
    {
        QStringList out;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT GTitle, GFName, GLName, GCName FROM GuestNames "
                                                             "WHERE Type = 1 ORDER BY GroupID")))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()}
                       .join(QLatin1Char('/'));
        return out;
    }

    // The labels the label screen prints for Family and Friends, names only, a line each.
    QStringList printedLabels()
    {
        db().execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration) VALUES (?, 1, ?)"),
                     {qlonglong(context().FamilyAndFriendsPartyID()),
                      qlonglong(GetParam().labelOptions)});
        context().setEventTypeEnum(32);
        frmMergeList labels(QStringLiteral("frmLabels"), MergeScreenKind::labels());
        labels.show();
        labels.SelectAll();
        QString page;
        whenModal([&page](QWidget* modal) {
            if (auto* preview = qobject_cast<frmPreview*>(modal); preview && preview->arvPreview->pageCount() > 0)
                page = preview->arvPreview->report()->pageText(0);
            modal->close();
        });
        labels.PrintLabels();
        return page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_P(ImportedPartners, ShareTheHouseholdsLastNameUnlessTheyHaveTheirOwn)
{
    importFile();
    if (!GetParam().partners.isEmpty()) EXPECT_EQ(storedPartners(), GetParam().partners);
    open();
    EXPECT_EQ(entries(), GetParam().listEntries);
    screen.reset();
    EXPECT_EQ(printedLabels(), GetParam().labels);
}

const QStringList kNames{"First Name", "Last Name"};
const QStringList kPartnerFirst = kNames + QStringList{"Significant Other First Name", "Address (Line 1)"};
const QStringList kTitles = QStringList{"Title"} + kNames + QStringList{"Significant Other Title", "Address (Line 1)"};
const QStringList kPartnerCasual = kNames + QStringList{"Significant Other Casual Name", "Address (Line 1)"};

INSTANTIATE_TEST_SUITE_P(
    Files, ImportedPartners,
    ::testing::Values(
        PartnerCase{"SplitRow", "Anna and Paula\tAndersen\t1 Elm St\n", kNames + QStringList{"Address (Line 1)"}, {Yes},
                    {"Andersen, Anna and Paula"}, {"Anna and Paula Andersen"}},
        PartnerCase{"PartnerFirstColumnOnly", "Anna\tAndersen\tPaula\t1 Elm St\nBeth\tCole\tDana\t2 Oak Rd\n",
                    kNames + QStringList{"Significant Other First Name", "Address (Line 1)"}, {},
                    {"Andersen, Anna and Paula", "Cole, Beth and Dana"}, {"Anna and Paula Andersen", "Beth and Dana Cole"}},
        PartnerCase{"PartnerFirstAndLastColumns", "Anna\tAndersen\tPaula\tBerg\t1 Elm St\n",
                    kNames + QStringList{"Significant Other First Name", "Significant Other Last Name", "Address (Line 1)"},
                    {}, {"Andersen, Anna and Paula Berg"}, {"Anna Andersen and Paula Berg"}},
        PartnerCase{"PartnerLastCellEmptyInSomeRows", "Anna\tAndersen\tPaula\tBerg\t1 Elm St\nBeth\tCole\tDana\t \t2 Oak Rd\n",
                    kNames + QStringList{"Significant Other First Name", "Significant Other Last Name", "Address (Line 1)"},
                    {}, {"Andersen, Anna and Paula Berg", "Cole, Beth and Dana"},
                    {"Anna Andersen and Paula Berg", "Beth and Dana Cole"}},
        // An address book's partner cell often holds a whole name; it is kept as written unless
        // the user has it split, and a partner of several first names is kept as written too.
        // The list shows a partner's own last name, even an empty one, after a blank.
        PartnerCase{"PartnerWholeNameKept", "Beth\tCole\tDana Reyes\t2 Oak Rd\n", kPartnerFirst, {No, No},
                    {"Cole, Beth and Dana Reyes "}, {"Beth Cole and Dana Reyes"}, {"/Dana Reyes//"}},
        PartnerCase{"PartnerWholeNameSplit", "Beth\tCole\tDana Reyes\t2 Oak Rd\n", kPartnerFirst, {Yes},
                    {"Cole, Beth and Dana Reyes"}, {"Beth Cole and Dana Reyes"}, {"/Dana/Reyes/"}},
        // Lower-case particles go with the last name.
        PartnerCase{"WholeNamesWithParticles",
                    "Anneke van der Berg\t\t1 Elm St\nMaría de la Cruz\t\t2 Oak Rd\nOtto von Bismarck\t\t3 Pine Ave\n",
                    kNames + QStringList{"Address (Line 1)"}, {Yes},
                    {"de la Cruz, María", "van der Berg, Anneke", "von Bismarck, Otto"},
                    {"María de la Cruz", "Anneke van der Berg", "Otto von Bismarck"}},
        // Particles in any letter case go with the last name; a last word is a surname.
        PartnerCase{"WholeNamesWithParticlesInAnyCase",
                    "Maria de la Cruz y Santos\t\t1 Elm St\nAli bin Hassan\t\t2 Oak Rd\nJAN VAN DIJK\t\t3 Pine Ave\n"
                    "Anna Maria van\t\t4 Bay St\n",
                    kNames + QStringList{"Address (Line 1)"}, {Yes},
                    {"bin Hassan, Ali", "de la Cruz y Santos, Maria", "VAN DIJK, JAN", "van, Anna Maria"},
                    {"Ali bin Hassan", "Maria de la Cruz y Santos", "JAN VAN DIJK", "Anna Maria van"}},
        PartnerCase{"PartnerWholeNameWithParticleSplit", "Beth\tCole\tDirk van Dijk\t2 Oak Rd\n", kPartnerFirst, {Yes},
                    {"Cole, Beth and Dirk van Dijk"}, {"Beth Cole and Dirk van Dijk"}, {"/Dirk/van Dijk/"}},
        PartnerCase{"PartnerWholeNameBesideTheSameLastName", "John\tSmith\tMary Smith\t3 Pine Ave\n", kPartnerFirst,
                    {No, No}, {"Smith, John and Mary Smith "}, {"John Smith and Mary Smith"}, {"/Mary Smith//"}},
        PartnerCase{"PartnerOfTwoFirstNames", "John\tSmith\tMary Ann\t3 Pine Ave\n", kPartnerFirst, {No, No},
                    {"Smith, John and Mary Ann "}, {"John Smith and Mary Ann"}, {"/Mary Ann//"}},
        PartnerCase{"PartnerTitleOnly", "Mr.\tJohn\tSmith\tMrs.\t3 Pine Ave\n", kTitles, {}, {"Smith, John and "},
                    {"Mr. John Smith and Mrs. Smith"}, {"Mrs.//Smith/"},
                    lcLabelPerFamily | lcFormalNames | lcTitles | lcFirstNames | lcLastNames},
        PartnerCase{"PartnerTitleOnlyOnFirstNameLabels", "Mr.\tJohn\tSmith\tMrs.\t3 Pine Ave\n", kTitles, {},
                    {"Smith, John and "}, {"John Smith"}, {"Mrs.//Smith/"}},
        PartnerCase{"PartnerCasualNameOnly", "Amy\tWong\tSam\t4 Bay St\n", kPartnerCasual, {}, {"Wong, Amy and "},
                    {"Amy and Sam Wong"}, {"//Wong/Sam"}, lcLabelPerFamily | lcFirstNames | lcLastNames},
        PartnerCase{"PartnerCasualNameOnlyOnFormalLabels", "Amy\tWong\tSam\t4 Bay St\n", kPartnerCasual, {},
                    {"Wong, Amy and "}, {"Amy Wong"}, {"//Wong/Sam"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
