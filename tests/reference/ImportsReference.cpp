/*
 * Runs small address books through the import screen and records, as plain lines, what the user
 * was asked, what the grid held, what the boxes said and which rows were stored. A table of files
 * gives each one a locale, its raw bytes and several orders of mapping its columns. The test
 * crosses every order with both answers to two questions and hands each transcript to a
 * ReferenceKind under a name of its own. Households are added to one database as the runs go on,
 * so each run tells its own by GroupID and leaves that number out of its lines.
 */
#include "DefaultLocale.h"
#include "ImportScreenSupport.h"
#include "ReferenceRun.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QSqlRecord>

using namespace tavrin;
using namespace tavrin::test;

namespace reference_imports {

// Address books as people bring them to the import screen, with every kind of column the
// import knows (names and titles of both partners, suffixes, addresses, phones, e-mail,
// categories) and some it has no field for (dates, a middle name, a company).
struct ImportFile {
    // Begins the name of each reference made from this file, so it must differ from the other
    // files' names.
    const char* name;
    const char* locale;
    const char* extension;
    // Written to disk byte for byte, so the separators, quotes and \r\n line ends in the literal
    // are exactly what the screen reads.
    QByteArray text;   // column names first
    // Orders of mapping the same targets, by name: the partner's columns before the split of a
    // couple, and after it.
    QList<std::pair<const char*, QList<std::pair<int, QString>>>> orders;
};

// The partner targets must keep the prefix "Significant Other": partnersLast picks them out by it,
// and one worded otherwise would stay among the first steps.
const QString kTitle = QStringLiteral("Title"), kFirst = QStringLiteral("First Name"), kLast = QStringLiteral("Last Name"),
              kSuffix = QStringLiteral("Suffix"), kCasual = QStringLiteral("Casual Name"),
              kLine1 = QStringLiteral("Address (Line 1)"), kLine2 = QStringLiteral("Address (Line 2)"),
              kCity = QStringLiteral("City"), kState = QStringLiteral("State"), kPostal = QStringLiteral("Postal Code"),
              kCountry = QStringLiteral("Country"), kCategory = QStringLiteral("Category"),
              kHomePhone = QStringLiteral("Home Phone"), kWorkPhone = QStringLiteral("Work Phone"), kFax = QStringLiteral("Fax"),
              kMobile = QStringLiteral("Personal Mobile Phone"), kBusinessMobile = QStringLiteral("Business Mobile Phone"),
              kEMail = QStringLiteral("Personal E-Mail"), kBusinessEMail = QStringLiteral("Business E-Mail"),
              kPartnerTitle = QStringLiteral("Significant Other Title"),
              kPartnerFirst = QStringLiteral("Significant Other First Name"),
              kPartnerLast = QStringLiteral("Significant Other Last Name"),
              kPartnerCasual = QStringLiteral("Significant Other Casual Name");

using Order = QList<std::pair<int, QString>>;

// An address book kept in a spreadsheet and saved as tab-separated text: every target, and
// two dates the import has no field for.
const QByteArray kEveryColumn =
    "Title\tFirst\tLast\tSuffix\tNickname\tStreet\tStreet 2\tCity\tState\tZip\tCountry\tGroup\tHome\tWork\tFax\tCell\t"
    "Work cell\tE-mail\tWork e-mail\tBirthday\tAnniversary\tSpouse title\tSpouse\tSpouse last\tSpouse nickname\r\n"
    "Mr. and Mrs.\tJohn\tSmith\tJr.\tJack\t12 Elm St\tApt 4\tSpringfield\tIL\t62701\tUSA\tFamily\t(217) 555-0101\t"
    "217-555-0102\t217.555.0103\t+1 217 555 0104\t\tjohn@example.com\tj.smith@work.example\t4/5/1970\t6/20/1995\t\t"
    "Mary\t\tMo\r\n"
    "Dr.\tAnn\tLee\t\t\t9 Oak Rd\t\tPortland\tOR\t97201-1234\t\tFriends\t\t\t\t503 555 0110\t503 555 0111\t"
    "ann@example.com\t\t12/31/1980\t\tMr.\tTom\tCole\tTommy\r\n"
    "\tJames and Jane\tDoe\tIII\t\t1 Pine Ave\t\tAustin\tTX\t73301\tUSA\tWork\t512-555-0120\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
    "\tRobert Brown Sr.\t\t\tBob\tPO Box 7\t\tBoise\tID\t83701\t\tNeighbours\t\t\t\t\t\t\t\t1/1/1950\t\t\t\t\t\r\n"
    "Mr. & Mrs.\tPaul\tKing\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tLinda\tKing-Hart\t\r\n";

// Each step is a column number, counted from 1, and its target. Columns 20 and 21, the two dates,
// are left unmapped. The numbers follow the header row above, so a column inserted there shifts
// every later step.
const Order kEveryColumnPartnersFirst{
    {22, kPartnerTitle}, {23, kPartnerFirst}, {24, kPartnerLast}, {25, kPartnerCasual}, {1, kTitle},
    {2, kFirst},         {3, kLast},          {4, kSuffix},       {5, kCasual},         {6, kLine1},
    {7, kLine2},         {8, kCity},          {9, kState},        {10, kPostal},        {11, kCountry},
    {12, kCategory},     {13, kHomePhone},    {14, kWorkPhone},   {15, kFax},           {16, kMobile},
    {17, kBusinessMobile}, {18, kEMail},      {19, kBusinessEMail}};

// Moves the partner steps to the end and keeps the order within both groups. From
// kOutlookSpouseFirst, which begins 19, 1, 2, it makes 1, 2, 4, 5, 7 to 17, 20, 19.
Order partnersLast(const Order& order)
{
    Order moved;
    for (const auto& step : order)
        if (!step.second.startsWith(QLatin1String("Significant Other"))) moved << step;
    for (const auto& step : order)
        if (step.second.startsWith(QLatin1String("Significant Other"))) moved << step;
    return moved;
}

// Outlook's export of its contacts on a Québec desktop: its Spouse column beside a couple
// written whole in the first-name column (once beside another spouse), and both titles in one
// cell.
const QByteArray kOutlook =
    "\"Title\",\"First Name\",\"Middle Name\",\"Last Name\",\"Suffix\",\"Company\",\"Home Street\",\"Home Street 2\","
    "\"Home City\",\"Home State\",\"Home Postal Code\",\"Home Country/Region\",\"Home Phone\",\"Business Phone\","
    "\"Business Fax\",\"Mobile Phone\",\"E-mail Address\",\"Birthday\",\"Spouse\",\"Categories\"\r\n"
    "\"M.\",\"Jean\",\"\",\"Tremblay\",\"\",\"\",\"1 rue Principale\",\"\",\"Québec\",\"QC\",\"G1R 2B5\",\"Canada\","
    "\"418 555-0101\",\"\",\"\",\"\",\"jean@exemple.ca\",\"1970-04-05\",\"Sophie\",\"Famille\"\r\n"
    "\"Mme\",\"Julie\",\"Anne\",\"Roy\",\"\",\"Roy inc.\",\"2 rue Laval\",\"app. 3\",\"Montréal\",\"QC\",\"H2X 1Y4\","
    "\"Canada\",\"\",\"514 555-0102\",\"514 555-0103\",\"514 555-0104\",\"julie@exemple.ca\",\"\",\"Marc\",\"Amis\"\r\n"
    "\"\",\"Marie Côté et Luc Gagnon\",\"\",\"\",\"\",\"\",\"3 rue Racine\",\"\",\"Sherbrooke\",\"QC\",\"J1H 1A1\",\"\","
    "\"819 555-0105\",\"\",\"\",\"\",\"\",\"\",\"\",\"Amis\"\r\n"
    "\"M. et Mme\",\"Paul\",\"\",\"Bouchard\",\"fils\",\"\",\"4 rue Cartier\",\"\",\"Gatineau\",\"QC\",\"J8X 2B1\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"1965-12-01\",\"Lise\",\"Famille, Voisins\"\r\n"
    "\"\",\"Anne et Guy\",\"\",\"Morin\",\"\",\"\",\"5 rue Dufferin\",\"\",\"Québec\",\"QC\",\"G1R 5A1\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"Guy\",\"\"\r\n"
    "\"Dr\",\"Éric\",\"\",\"Lavoie\",\"\",\"Clinique Lavoie\",\"6 boul. René-Lévesque\",\"\",\"Québec\",\"QC\",\"G1R 2B4\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"Nadia Haddad\",\"Travail\"\r\n"
    "\"\",\"Claire Roy et Paul Caron\",\"\",\"\",\"\",\"\",\"6 rue Laurier\",\"\",\"Québec\",\"QC\",\"G1R 4P5\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"Pierre\",\"\"\r\n";

// Column 19, Spouse, is the one partner target here. Columns 3, 6 and 18 (middle name, company,
// birthday) have no step and stay unmapped.
const Order kOutlookSpouseFirst{{19, kPartnerFirst}, {1, kTitle},  {2, kFirst},   {4, kLast},      {5, kSuffix},
                                {7, kLine1},         {8, kLine2},  {9, kCity},    {10, kState},    {11, kPostal},
                                {12, kCountry},      {13, kHomePhone}, {14, kWorkPhone}, {15, kFax}, {16, kMobile},
                                {17, kEMail},        {20, kCategory}};

// Couples written whole in one cell: each partner's own last name and suffix, the file's own
// partner last names, and both titles with the husband's first name.
const QByteArray kCouples =
    "Name,Last,Partner last,Street\r\n"
    "John Smith and Robert Jones Jr.,,,1 Elm St\r\n"
    "Anna Lee and Maria Garcia III,,,2 Oak Rd\r\n"
    "John Smith and Mary Jones,,Brown,3 Pine Ave\r\n"
    "Mr. and Mrs. John,Smith,,4 Bay St\r\n"
    "Dr. & Mr. Alex,Kim,,5 Ash St\r\n"
    "John and Mary Ann,Kelly,,6 Elm St\r\n"
    "Tom and Eve Brown Sr.,,,7 Oak Rd\r\n"
    "Pat O'Neil,,,8 Pine Ave\r\n";

// A German spreadsheet's export: semicolons, couples joined by "und", dates and phones as
// written there.
const QByteArray kGerman =
    "Anrede;Vorname;Nachname;Straße;PLZ;Ort;Land;Telefon;Mobil;E-Mail;Geburtstag;Gruppe\r\n"
    "Herr und Frau;Klaus;Becker;Hauptstr. 5;80331;München;Deutschland;089 1234567;0171 2345678;k.becker@beispiel.de;"
    "05.04.1970;Familie\r\n"
    ";Anna Keller und Marco Rossi;;Bahnhofstr. 1;8001;Zürich;Schweiz;+41 44 123 45 67;;;31.12.1980;Freunde\r\n"
    ";Regula und Beat;Amrein;Dorfstr. 3;6003;Luzern;Schweiz;;;;;Nachbarn\r\n"
    "Dr.;Hans-Peter von Weber;;Lindenallee 12;10115;Berlin;Deutschland;030 9876543;;hp@beispiel.de;01.01.1955;Arbeit\r\n";

// The lists and orders above must stay defined before this table, because partnersLast reads them
// while the file's globals are being initialized in order of definition. The German file has no
// partner column, so its two orders swap first and last name instead; its column 11, the birthday,
// is unmapped. The couples file moves its partner's last name from third step to first.
const QList<ImportFile> kImportFiles{
    {"every-column", "en_US", "txt", kEveryColumn,
     {{"partners-first", kEveryColumnPartnersFirst}, {"partners-last", partnersLast(kEveryColumnPartnersFirst)}}},
    {"outlook-spouse", "fr_CA", "csv", kOutlook,
     {{"spouse-first", kOutlookSpouseFirst}, {"spouse-last", partnersLast(kOutlookSpouseFirst)}}},
    {"couples", "en_US", "csv", kCouples,
     {{"last-first-partner", {{2, kLast}, {1, kFirst}, {3, kPartnerLast}, {4, kLine1}}},
      {"first-last-partner", {{1, kFirst}, {2, kLast}, {3, kPartnerLast}, {4, kLine1}}},
      {"partner-last-first", {{3, kPartnerLast}, {2, kLast}, {1, kFirst}, {4, kLine1}}}}},
    {"german", "de_DE", "csv", kGerman,
     {{"last-first", {{1, kTitle}, {3, kLast}, {2, kFirst}, {4, kLine1}, {5, kPostal}, {6, kCity}, {7, kCountry},
                      {8, kHomePhone}, {9, kMobile}, {10, kEMail}, {12, kCategory}}},
      {"first-last", {{1, kTitle}, {2, kFirst}, {3, kLast}, {4, kLine1}, {5, kPostal}, {6, kCity}, {7, kCountry},
                      {8, kHomePhone}, {9, kMobile}, {10, kEMail}, {12, kCategory}}}}},
};

// Line breaks and tabs of a text shown, so that one value stays on one line.
QString shown(const QString& text)
{
    // Works on a copy, since replace changes the string in place. A tab inside a cell comes out as
    // a backslash and a t.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
}

// "column: value" of each filled column of a row, " | " between.
QString filled(const QSqlRecord& r)
{
    QStringList parts;
    // Null and empty values both read as an empty string and are dropped, so the lines do not tell
    // them apart; a zero is kept as "0".
    for (int i = 0; i < r.count(); ++i)
        if (!r.value(i).toString().isEmpty()) parts << r.fieldName(i) + QStringLiteral(": ") + shown(r.value(i).toString());
    return parts.join(QStringLiteral(" | "));
}

// Adds the one helper that carries a file from disk through the screen to the stored rows; the
// test below only chooses the combinations.
class ReferenceImports : public TavrinTest {
protected:
    // Returns the transcript of one run in a fixed sequence: mapping steps with their questions,
    // the grid, the import's boxes, then the stored households and their people. The caller's
    // locale must already be in place, because the screen is built in here.
    QStringList imported(const ImportFile& file, const Order& order, MappingAnswers answers)
    {
        // The same path serves every run with this extension; Truncate clears what the run before
        // left in it.
        const QString path = dataFolder() + QStringLiteral("/contacts.") + QLatin1String(file.extension);
        QFile f(path);
        // Without the Text flag no line ends are translated, so \r\n stays \r\n on Windows too. On
        // failure this single line stands in for the transcript and still reaches the check.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {QStringLiteral("the file could not be written")};
        f.write(file.text);
        // Closing flushes the buffered bytes, which must be on disk before the screen opens the
        // path.
        f.close();
        // Taken before the import, as the mark between old and new households. MAX over an empty
        // table is null, which COALESCE turns into 0, so every household then counts as new.
        const qlonglong before = db().scalar(QStringLiteral("SELECT COALESCE(MAX(GroupID), 0) FROM GroupIDs")).toLongLong();

        // A new screen for each run, so no mapping carries over from the order before.
        frmImport screen;
        // Everything below is read after this returns, so the column names and the grid are those
        // left at the end of the whole run, not those at each step.
        const ImportByHand seen = importByHand(screen, promptStandIn, path, order, answers);
        QStringList lines;
        for (qsizetype i = 0; i < order.size(); ++i) {
            // The second arg call fills %2 and %3 together, so a percent sign and digit in a
            // column name cannot be taken for a place marker.
            lines << QStringLiteral("== mapped column %1 (%2) to %3")
                         .arg(order[i].first)
                         .arg(screen.grid().cell(2, order[i].first), order[i].second);
            // Questions are looked up by the step's position in the order, not by column number; a
            // step with none adds no line.
            for (const QString& asked : seen.askedAt.value(i)) lines << QStringLiteral("asked: ") + asked;
        }
        lines << QStringLiteral("== the grid, mapped");
        const ImportGrid& grid = screen.grid();
        // Row 0 and column 0 are left out of the transcript.
        for (int r = 1; r < grid.rowCount(); ++r) {
            // When the first row holds names, grid row 2 is that header and its names already
            // stand in the mapping lines; otherwise it is data and must be shown.
            if (r == 2 && grid.firstRowNames()) continue;
            QStringList cells;
            for (int c = 1; c < grid.columnCount(); ++c) cells << shown(grid.cell(r, c));
            // Trimming takes off only the outer spaces. The separators of empty cells remain, so a
            // value's position still tells its column.
            lines << cells.join(QStringLiteral(" ¦ ")).trimmed();
        }
        lines << QStringLiteral("== Import File");
        for (const QString& box : seen.outcome) lines << QStringLiteral("box: ") + shown(box);
        lines << QStringLiteral("== stored");
        // GroupID has to stay first in the SELECT: it is removed by index below and also used to
        // find the household's people. The ORDER BY keeps the lines in the same sequence from run
        // to run.
        for (const QSqlRecord& household :
             db().select(QStringLiteral("SELECT GroupID, Address, City, State, PostalCode, Country, Category, HPhone, LookUp, "
                                        "Label FROM GroupIDs WHERE GroupID > ? ORDER BY GroupID"),
                         {before})) {
            // The number is cut from a copy because it depends on how many households earlier runs
            // stored, while the untouched record still supplies it to the next query.
            QSqlRecord shownHousehold = household;
            shownHousehold.remove(0);
            lines << QStringLiteral("household: ") + filled(shownHousehold);
            // Sorting by Type and then GuestID fixes the sequence of people within a household.
            for (const QSqlRecord& person : db().select(
                     QStringLiteral("SELECT Type, GTitle, GFName, GLName, GSuffix, GCName, GuestOf, WPhone, FPhone, PMPhone, BMPhone, "
                                    "PersonalEMail, BusinessEMail FROM GuestNames WHERE GroupID = ? ORDER BY Type, GuestID"),
                     {household.value(0)}))
                lines << QStringLiteral("  person: ") + filled(person);
        }
        return lines;
    }
};

// Nine orders over the four files, each with four pairs of answers, make 36 references. A name
// joins file, order and both answers in lower case, beginning for instance
// every-column-partners-first-couples-.
TEST_F(ReferenceImports, FilesMappedInEachOrderEachQuestionAnsweredEachWay)
{
    ReferenceKind imports(QStringLiteral("imports"));
    for (const ImportFile& file : kImportFiles) {
        // Lives for all the runs of one file, so it is there before each screen is built and gone
        // before the next file's locale is set.
        const DefaultLocale desktop{QLocale(QLatin1String(file.locale))};
        for (const auto& [orderName, order] : file.orders)
            for (MsgButton couples : {Yes, No})
                for (MsgButton wholeNames : {Yes, No})
                    imports.check(QStringLiteral("%1-%2-couples-%3-whole-names-%4")
                                      .arg(QLatin1String(file.name), QLatin1String(orderName), QString::fromLatin1(answerName(couples)).toLower(),
                                           QString::fromLatin1(answerName(wholeNames)).toLower()),
                                  QStringList{QStringLiteral("file: contacts.") + QLatin1String(file.extension)
                                              + QStringLiteral(" on a ") + QLatin1String(file.locale) + QStringLiteral(" desktop")}
                                      + imported(file, order, {couples, wholeNames}));
    }
    // Called once, after the last check of the last file.
    imports.finish();
}

} // namespace reference_imports
