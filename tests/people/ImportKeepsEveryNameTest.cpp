#include "DefaultLocale.h"
#include "QStringPrinter.h"
#include "ImportScreenSupport.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace keeps_every_name {

// Couples, partners and titles written as address books write them, imported through the
// screen in every order of mapping and with each question answered each way: every name the
// file gives is stored, and where each one goes when the questions are answered Yes.
struct NamesFile {
    const char* name;
    const char* locale;
    QByteArray text;              // comma-separated, column names first
    QList<int> nameColumns;       // the columns whose words are names, 1-based
    QList<QList<std::pair<int, QString>>> orders;   // each an order of mapping the same targets
    QStringList stored;           // the households when both questions are answered Yes
};

inline void PrintTo(const NamesFile& f, std::ostream* os) { *os << f.name; }

const QString kFirst = QStringLiteral("First Name"), kLast = QStringLiteral("Last Name"), kTitle = QStringLiteral("Title"),
              kSuffix = QStringLiteral("Suffix"), kPartnerFirst = QStringLiteral("Significant Other First Name"),
              kPartnerLast = QStringLiteral("Significant Other Last Name"), kPartnerTitle = QStringLiteral("Significant Other Title"),
              kStreet = QStringLiteral("Address (Line 1)");

const NamesFile kFiles[] = {
    // Each partner's own last name and suffix written after their first name.
    {"CouplesWithSuffixes", "en_US",
     "Name,Last,Street\r\nJohn Smith and Robert Jones Jr.,,1 Elm St\r\nAnna Lee and Maria Garcia III,,2 Oak Rd\r\n"
     "Tom and Eve Brown Sr.,,3 Pine Ave\r\n",
     {1, 2},
     {{{2, kLast}, {1, kFirst}, {3, kStreet}}, {{1, kFirst}, {2, kLast}, {3, kStreet}}},
     {"/John/Smith/ + /Robert/Jones Jr./", "/Anna/Lee/ + /Maria/Garcia III/", "/Tom/Brown/Sr. + /Eve/Brown/"}},
    // The file gives the partner's last name; the couple's cell names another one.
    {"PartnerLastNameInTheFile", "en_US",
     "Name,Last,Partner last,Street\r\nJohn Smith and Mary Jones,,Brown,1 Elm St\r\nAnn Lee and Tim Cole,,Cole,2 Oak Rd\r\n"
     "Bob and Sue,Hill,,3 Pine Ave\r\n",
     {1, 2, 3},
     {{{3, kPartnerLast}, {2, kLast}, {1, kFirst}, {4, kStreet}},
      {{2, kLast}, {1, kFirst}, {3, kPartnerLast}, {4, kStreet}},
      {{1, kFirst}, {2, kLast}, {3, kPartnerLast}, {4, kStreet}},
      {{1, kFirst}, {3, kPartnerLast}, {2, kLast}, {4, kStreet}}},
     {"/John/Smith/ + /Mary Jones/Brown/", "/Ann/Lee/ + /Tim/Cole/", "/Bob/Hill/ + /Sue/Hill/"}},
    // An Outlook export on a Québec desktop: its Spouse column, and one couple written whole in
    // the first-name column.
    {"OutlookSpouseColumn", "fr_CA",
     "\"Title\",\"First Name\",\"Last Name\",\"Suffix\",\"Spouse\",\"Home Street\"\r\n"
     "\"M.\",\"Jean\",\"Tremblay\",\"\",\"Sophie\",\"1 rue Principale\"\r\n"
     "\"Mme\",\"Julie\",\"Roy\",\"\",\"Marc\",\"2 rue Laval\"\r\n"
     "\"\",\"Marie Côté et Luc Gagnon\",\"\",\"\",\"\",\"3 rue Racine\"\r\n"
     "\"M. et Mme\",\"Paul\",\"Bouchard\",\"fils\",\"Lise\",\"4 rue Cartier\"\r\n"
     "\"\",\"Anne et Guy\",\"Morin\",\"\",\"Guy\",\"5 rue Dufferin\"\r\n"
     "\"\",\"Claire Roy et Paul Caron\",\"\",\"\",\"Pierre\",\"6 rue Laurier\"\r\n",
     {1, 2, 3, 4, 5},
     {{{5, kPartnerFirst}, {1, kTitle}, {2, kFirst}, {3, kLast}, {4, kSuffix}, {6, kStreet}},
      {{1, kTitle}, {2, kFirst}, {3, kLast}, {4, kSuffix}, {6, kStreet}, {5, kPartnerFirst}},
      {{3, kLast}, {2, kFirst}, {5, kPartnerFirst}, {4, kSuffix}, {6, kStreet}, {1, kTitle}}},
     {"M./Jean/Tremblay/ + /Sophie/Tremblay/", "Mme/Julie/Roy/ + /Marc/Roy/", "/Marie/Côté/ + /Luc/Gagnon/",
      "M./Paul/Bouchard/fils + Mme/Lise/Bouchard/", "/Anne/Morin/ + /Guy/Morin/",
      // The Spouse column names another partner than the couple's cell: the cell stays whole.
      "/Claire Roy et Paul/Caron/ + /Pierre/Caron/"}},
    // Both titles in one cell beside the file's own column of the partner's title.
    {"PartnerTitleColumn", "fr_CA",
     "Titre,Prénom,Nom,Titre conjoint,Conjoint,Rue\r\nM. et Mme,Jean,Tremblay,,Sophie,1 rue Principale\r\n"
     "Mme,Julie,Roy,M.,Marc,2 rue Laval\r\nDr et M.,Anne,Morin,M.,Guy,3 rue Racine\r\n"
     "M. et Mme,Paul,Bouchard,Dre,Lise,4 rue Cartier\r\n",
     {1, 2, 3, 4, 5},
     {{{4, kPartnerTitle}, {1, kTitle}, {2, kFirst}, {3, kLast}, {5, kPartnerFirst}, {6, kStreet}},
      {{1, kTitle}, {2, kFirst}, {3, kLast}, {5, kPartnerFirst}, {6, kStreet}, {4, kPartnerTitle}}},
     {"M./Jean/Tremblay/ + Mme/Sophie/Tremblay/", "Mme/Julie/Roy/ + M./Marc/Roy/", "Dr/Anne/Morin/ + M./Guy/Morin/",
      "M. et Mme/Paul/Bouchard/ + Dre/Lise/Bouchard/"}},
    // The usual US form: both titles and the husband's first name in one cell.
    {"TitlesAndAFirstName", "en_US",
     "First,Last,Street\r\nMr. and Mrs. John,Smith,1 Elm St\r\nDr. & Mr. Alex,Kim,2 Oak Rd\r\nMr. and Mrs.,Lee,3 Pine Ave\r\n"
     "John and Mary,Cole,4 Bay St\r\n",
     {1, 2},
     {{{1, kFirst}, {2, kLast}, {3, kStreet}}, {{2, kLast}, {1, kFirst}, {3, kStreet}}},
     {"Mr./John/Smith/ + Mrs.//Smith/", "Dr./Alex/Kim/ + Mr.//Kim/", "Mr.//Lee/ + Mrs.//Lee/", "/John/Cole/ + /Mary/Cole/"}},
};

// The words a file's names are written with, less the words that join a couple.
QSet<QString> nameWords(const QStringList& cells)
{
    static const QSet<QString> joiners{"and", "&", "et"};
    QSet<QString> words;
    for (const QString& cell : cells)
        for (const QString& word : cell.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            if (!joiners.contains(word)) words.insert(word);
    return words;
}

QList<QStringList> fileRows(const QByteArray& text)
{
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList cells = line.split(QLatin1Char(','));
        for (QString& cell : cells) cell.remove(QLatin1Char('"'));
        rows << cells;
    }
    return rows.mid(1);
}

// A file mapped in one of its orders, each question answered one way.
struct Run {
    const NamesFile* file;
    int order;
    MsgButton couples, wholeNames;
};

inline void PrintTo(const Run& r, std::ostream* os) { *os << r.file->name << " order " << r.order; }

QList<Run> runs()
{
    QList<Run> all;
    for (const NamesFile& file : kFiles)
        for (int order = 0; order < file.orders.size(); ++order)
            for (MsgButton couples : {Yes, No})
                for (MsgButton wholeNames : {Yes, No}) all.append({&file, order, couples, wholeNames});
    return all;
}

class ImportKeepsEveryName : public TavrinTest, public ::testing::WithParamInterface<Run> {};

TEST_P(ImportKeepsEveryName, WhateverTheOrderAndTheAnswers)
{
    const NamesFile& file = *GetParam().file;
    const MsgButton couples = GetParam().couples, wholeNames = GetParam().wholeNames;
    const DefaultLocale desktop{QLocale(QLatin1String(file.locale))};
    const QString path = dataFolder() + QStringLiteral("/contacts.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file.text);
    f.close();
    const qlonglong before = db().scalar(QStringLiteral("SELECT COALESCE(MAX(GroupID), 0) FROM GroupIDs")).toLongLong();

    frmImport screen;
    const ImportByHand seen = importByHand(screen, promptStandIn, path, file.orders[GetParam().order], {couples, wholeNames});
    ASSERT_EQ(seen.outcome.size(), 1) << seen.outcome.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seen.outcome.first().startsWith(QStringLiteral("Import was successful!"))) << seen.outcome.first().toStdString();
    // One target a column: no value stands beside another of the same field.
    QStringList mapped = seen.mappingRow;
    mapped.removeAll(QString());
    EXPECT_EQ(QSet<QString>(mapped.begin(), mapped.end()).size(), mapped.size()) << mapped.join(QLatin1Char('|')).toStdString();

    const QStringList stored = storedCouples(db(), before);
    const QList<QStringList> rows = fileRows(file.text);
    ASSERT_EQ(stored.size(), rows.size()) << stored.join(QLatin1Char('|')).toStdString();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList given;
        for (int c : file.nameColumns) given << rows[r].value(c - 1);
        const QSet<QString> kept = nameWords(QString(stored[r]).replace(QLatin1Char('/'), QLatin1Char(' ')).split(QLatin1Char('+')));
        for (const QString& word : nameWords(given))
            EXPECT_TRUE(kept.contains(word)) << "\"" << word.toStdString() << "\" of row " << r + 1 << " is lost: "
                                             << stored[r].toStdString();
    }
    if (couples == Yes && wholeNames == Yes) EXPECT_EQ(stored, file.stored);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportKeepsEveryName, ::testing::ValuesIn(runs()), [](const auto& info) {
    return std::string(info.param.file->name) + "Order" + std::to_string(info.param.order) + "Couples"
           + answerName(info.param.couples) + "WholeNames" + answerName(info.param.wholeNames);
});

// A second address line mapped without a first one is the household's address: no mapped
// value goes unstored under a success message.
class ImportKeepsEveryAddress : public TavrinTest {};

TEST_F(ImportKeepsEveryAddress, ASecondLineMappedAloneIsTheAddress)
{
    const QString path = dataFolder() + QStringLiteral("/contacts.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("First,Last,Unit\r\nAnn,Lee,Apt 4\r\nBob,Cole,\r\n");
    f.close();
    const qlonglong before = db().scalar(QStringLiteral("SELECT COALESCE(MAX(GroupID), 0) FROM GroupIDs")).toLongLong();
    frmImport screen;
    const ImportByHand seen =
        importByHand(screen, promptStandIn, path, {{1, kFirst}, {2, kLast}, {3, QStringLiteral("Address (Line 2)")}}, {});
    ASSERT_EQ(seen.outcome.size(), 1);
    EXPECT_TRUE(seen.outcome.first().startsWith(QStringLiteral("Import was successful!")));
    QStringList addresses;
    for (const QSqlRecord& r : db().select(QStringLiteral("SELECT Address FROM GroupIDs WHERE GroupID > ? ORDER BY GroupID"), {before}))
        addresses << r.value(0).toString();
    EXPECT_EQ(addresses, (QStringList{QStringLiteral("Apt 4"), QString()}));
}

} // namespace keeps_every_name
