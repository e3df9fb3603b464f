/*
 * Maps names written in one cell through an ImportGrid and turns the rows that result into lines
 * for one ReferenceKind. The test runs three passes in turn: a table of whole names by culture,
 * couples built from joiners and pairs, and the generated corpus. The first two go through the
 * fixture's imported(), which also records the questions asked. The last compares each split with
 * the one the corpus files and counts the agreements. Couples and corpus run while a DefaultLocale
 * stands in for the desktop, and finish() comes after the last check.
 */
#include "DefaultLocale.h"
#include "ImportGrid.h"
#include "NameCorpus.h"
#include "ReferenceRun.h"
#include "TestEnvironment.h"

#include <QLocale>
#include <QMap>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Whole names as people of each culture write them in one cell of an address book.
struct Culture {
    // Ends the key "whole-<name>", so two cultures of one name would write under the same key.
    const char* name;
    QStringList names;
};

// QString reads these literals as UTF-8, so the accented names need the source kept and compiled
// in that encoding.
const QList<Culture> kCultures{
    {"english", {"John Smith", "Mary Ann Smith", "Robert E Lee", "J. R. R. Tolkien", "Sarah-Jane O'Connor", "Anne Marie McDonald",
                 "William Henry Gates", "Elizabeth St. John", "Patrick O'Brien", "Ann Le", "Robert Y Chen", "Billy Bob Thornton",
                 "George Walker Bush", "Mary Smith-Jones", "Tom Ap Rhys"}},
    {"spanish", {"Carlos de los Santos", "Bartolome de las Casas", "Maria de la Cruz y Santos", "Jose Luis Garcia Lopez",
                 "Ana Maria de Lourdes Garcia", "Juan Perez y Gonzalez", "Pedro del Valle", "Rosa Maria Diaz de Leon",
                 "Miguel de Cervantes Saavedra", "Luis de la Fuente", "Francisco Javier Martinez", "Isabel la Catolica",
                 "Gabriel Garcia Marquez", "Ana y Luis", "Pilar del Rio"}},
    {"portuguese", {"Lucia Silva e Costa", "Joao da Silva", "Maria dos Santos", "Antonio das Neves", "Pedro Alvares Cabral",
                    "Ana Paula de Souza e Melo", "Jose do Carmo", "Carlos Drummond de Andrade"}},
    {"dutch", {"Pieter van de Ven", "Daan van 't Hek", "Anneke van der Berg", "Jan de Vries", "Johannes ter Horst",
               "Kees van den Broek", "Willem van Oranje", "Sanne in 't Veld", "Lotte op den Akker", "Vincent van Gogh"}},
    {"german", {"Anna Keller", "Ludwig van Beethoven", "Johann Wolfgang von Goethe", "Otto von Bismarck", "Karl-Heinz Mueller",
                "Ursula von der Leyen", "Marie zu Guttenberg", "Hans vom Stein", "Fritz zur Linde", "Regula Zoë Brunner"}},
    {"french", {"Jean de La Fontaine", "Charles de Gaulle", "Marie-Claire Dupont", "Antoine de Saint-Exupery",
                "Jean-Paul Le Pen", "Francois d'Artagnan", "Anne du Bois", "Pierre des Jardins", "Louis le Grand", "Jeanne Lefèvre"}},
    {"italian", {"Leonardo da Vinci", "Marco Rossi", "Giovanni di Lorenzo", "Lucia Della Robbia", "Paolo dello Russo",
                 "Anna degli Esposti", "Sofia Lo Bianco", "Giuseppe La Rosa"}},
    {"arabic", {"Ali bin Hassan", "Fatima bint Ahmed", "Siti binti Abdullah", "Omar ibn Said", "Fatima Al Rashid", "Khalid al-Farsi",
                "Abdul Rahman bin Ali", "Mohammed Abu Bakr", "Layla El Amin", "Hassan ben Youssef"}},
    {"irish-scottish", {"Sean O Neill", "Mairead Ni Bhriain", "Padraig Mac Giolla", "Ewan McGregor", "Eilidh Nic Aoidh",
                        "Seamus Ó Súilleabháin"}},
    {"scandinavian", {"Lars Gunnar Eriksson", "Björn Åström", "Sigrid Ødegaard", "Anna-Karin Lindqvist", "Per af Klint"}},
    {"slavic", {"Jan Nowak", "Maria Skłodowska-Curie", "Ivan Petrovich Pavlov", "Pavel Novák", "Zoë Dvořák"}},
    {"east-asian", {"Tran Do", "Nguyen Van An", "Kim Jong Un", "Li Na", "Wang Xiao Ming", "Yamada Taro", "Mao Zedong", "Park Ji-sung"}},
    {"south-asian", {"Rajesh Kumar", "Priya Ramaswamy Iyer", "Mohandas Karamchand Gandhi", "Anjali Singh", "Venkat Raman S"}},
    {"initials-and-one-word", {"J Smith", "A. B. Carter", "Madonna", "E. E. Cummings", "Smith", "T S Eliot", "M. de Vries",
                               "Y Tan", "Jo E Ng"}},
};

// Each name also as written in capitals, with a middle initial and with a suffix.
QStringList variants(const QString& name)
{
    // -1 for a name of one word, which then gets no middle initial: "Madonna" gives three
    // variants, "John Smith" four.
    const int firstBlank = name.indexOf(QLatin1Char(' '));
    QStringList all{name, name.toUpper()};
    // mid() starts at the blank itself, so the rest keeps its space: "Mary Ann Smith" becomes
    // "Mary Q. Ann Smith".
    if (firstBlank > 0) all << name.left(firstBlank) + QStringLiteral(" Q.") + name.mid(firstBlank);
    const char* const suffixes[] = {" Jr.", ", Jr.", " Sr", " III", " IV"};
    // One suffix of the five, picked by the name's hash. qHash runs with its default seed of zero,
    // so a name keeps its suffix from run to run; a random choice would change the lines each
    // time.
    all << name + QLatin1String(suffixes[qHash(name) % std::size(suffixes)]);
    return all;
}

// Couples written in one cell, with the joiners of several languages.
const QStringList kJoiners{"and", "&", "und", "et", "y", "e", "en", "og", "och", "AND", "+"};
// The bar parts the two partners and never reaches the grid: the test cuts each pair there and
// puts a joiner between. Eleven joiners with six pairs make 66 rows a table.
const QStringList kPairs{"John|Mary", "John|Mary Ann", "Marco|Anna", "Mr.|Mrs.", "Jean-Paul|Marie", "José|Ana"};

// Each call of imported() loads a grid of its own and clears promptStandIn, so no table's
// questions turn up among the next one's lines.
class ReferenceNames : public TavrinTest {
protected:
    // The rows after mapping `targets` (file column, target) in that order, every question
    // answered by its default: each row's mapped cells, and the questions asked.
    QStringList imported(const QList<QStringList>& rows, const QList<std::pair<int, QString>>& targets)
    {
        ImportGrid grid;
        grid.load(rows);
        // Cleared after the load and before the first mapping, so the messages read below are
        // those the mapping raised.
        promptStandIn.clear();
        // Row 1 holds the columns' targets. Each is written and reported as edited before the next
        // is set, so a later mapping meets what the earlier one did to the rows. That is why the
        // order of `targets` matters and the test tries both orders for couples.
        for (const auto& [column, target] : targets) {
            grid.setCell(1, column, target);
            grid.cellEdited(1, column);
        }
        QStringList lines;
        for (const QString& asked : promptStandIn.messages()) lines << QStringLiteral("asked: ") + asked.left(70);
        // The grid must keep the rows in the order and number they were loaded: the input printed
        // on the left is found by counting from firstDataRow().
        for (int r = grid.firstDataRow(); r < grid.rowCount(); ++r) {
            QStringList cells;
            // Goes over the grid's columns, not over `targets`, so a mapped column beyond those
            // asked for would show as well. Columns without a target and empty cells are left out.
            for (int c = 1; c < grid.columnCount(); ++c)
                if (!grid.cell(1, c).trimmed().isEmpty() && !grid.cell(r, c).isEmpty())
                    cells << grid.cell(1, c) + QStringLiteral(": ") + grid.cell(r, c);
            lines << rows[r - grid.firstDataRow()].join(QStringLiteral(" ¦ ")) + QStringLiteral("  =>  ") + cells.join(QLatin1String(" | "));
        }
        return lines;
    }

    // The generated corpus of names of many cultures imported under each desktop: every name's
    // split beside the one its culture files, and per culture how many agree and which do not.
    void corpusUnderEachDesktop(ReferenceKind& names)
    {
        const QList<CorpusName> corpus = nameCorpus();
        // A fatal assertion leaves this function but not the test that called it, which still goes
        // on to finish().
        ASSERT_FALSE(corpus.isEmpty());
        // Sorted by culture, so the groups come in the same order under every desktop; within a
        // culture the names keep the corpus's order.
        QMap<QString, QList<CorpusName>> byCulture;
        for (const CorpusName& n : corpus) byCulture[n.culture].append(n);
        QStringList summary;
        for (const char* locale : {"C", "en_US", "de_DE", "fr_CA", "fr_FR", "pt_BR", "es_MX", "ja_JP"}) {
            const QLocale desktop{QString::fromLatin1(locale)};
            // Named so that it lives to the end of the loop's body: the import below has to run
            // while it stands. `desktop` is kept apart because fixedUnder() asks for the locale
            // itself.
            DefaultLocale asDesktop{desktop};
            QStringList lines;
            for (auto it = byCulture.cbegin(); it != byCulture.cend(); ++it) {
                const QStringList imported = importedNames(*it);
                QStringList rows, differ;
                int fixed = 0, fixedSame = 0;
                for (qsizetype i = 0; i < it->size(); ++i) {
                    const CorpusName& n = it->at(i);
                    // Results are matched to names by position. A list that comes back short gives
                    // an empty text here, which is held against the filed name like any other
                    // result, instead of reading past the end.
                    const QString now = i < imported.size() ? imported[i] : QString();
                    const bool same = now == filedName(n);
                    // Counts the names whose split the corpus holds as fixed under this desktop,
                    // and how many of them agree. With 40 names, 3 differing, and 29 of 30 fixed
                    // ones agreeing, the line reads "37 of 40 ... (29 of the 30 ...)".
                    if (n.fixedUnder(desktop)) {
                        ++fixed;
                        fixedSame += same;
                    }
                    if (!same) differ << n.whole;
                    rows << QStringLiteral("%1 [%2]  =>  %3%4")
                                .arg(n.whole, n.form, now,
                                     same ? QString() : QStringLiteral("    DIFFERS, filed: ") + filedName(n));
                }
                // The differing names go in last, so a percent sign and digit within a name could
                // not be taken for a place still to fill.
                const QString line = QStringLiteral("%1 under %2: %3 of %4 split as the corpus says (%5 of the %6 its writing fixes)%7")
                                         .arg(it.key(), QLatin1String(locale))
                                         .arg(it->size() - differ.size())
                                         .arg(it->size())
                                         .arg(fixedSame)
                                         .arg(fixed)
                                         .arg(differ.isEmpty() ? QString() : QStringLiteral("; differ: ") + differ.join(QLatin1String(", ")));
                summary << line;
                // The summary's line heads the culture's rows here too, so a desktop's own lines
                // can be read alone.
                lines << QStringLiteral("## ") + line << rows;
            }
            names.check(QStringLiteral("corpus-") + QLatin1String(locale), lines);
        }
        names.check(QStringLiteral("corpus-summary"), summary);
    }
};

TEST_F(ReferenceNames, WholeNamesAndCouplesAsImported)
{
    // One ReferenceKind takes the lines of all three passes, so each key has to be unique across
    // them.
    ReferenceKind names(QStringLiteral("names"));
    // A whole name in the first name column, beside an empty last name and a partner's whole name.
    for (const Culture& culture : kCultures) {
        QList<QStringList> rows;
        for (const QString& name : culture.names)
            for (const QString& written : variants(name)) rows << QStringList{written, QString(), QString()};
        // The partner column holds the next name of the culture.
        for (int r = 0; r < rows.size(); ++r) rows[r][2] = culture.names[(r / 4 + 1) % culture.names.size()];
        // The empty last name column is mapped first, so it already has its target when the whole
        // name arrives. No DefaultLocale is set in this loop: these names run under the locale the
        // test starts with.
        names.check(QStringLiteral("whole-") + QLatin1String(culture.name),
                    imported(rows, {{2, "Last Name"}, {1, "First Name"}, {3, "Significant Other First Name"}}));
    }
    // Couples under the desktop languages whose joiners they are.
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES", "nl_NL", "sv_SE"}) {
        // Every joiner is tried under every one of these desktops, so "und" also meets en_US and
        // "and" meets de_DE.
        DefaultLocale desktop{QLocale(QLatin1String(locale))};
        QList<QStringList> firstLast, whole, partnerLast;
        for (const QString& joiner : kJoiners)
            for (const QString& pair : kPairs) {
                // "John|Mary Ann" with "und" becomes "John und Mary Ann".
                const QString couple = pair.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + joiner + QLatin1Char(' ') +
                                       pair.section(QLatin1Char('|'), 1, 1);
                firstLast << QStringList{couple, QStringLiteral("Smith")};
                // Here the surname stands in the couple's own cell, "John and Mary de la Cruz",
                // and the last name column is empty.
                whole << QStringList{couple + QStringLiteral(" de la Cruz"), QString()};
                partnerLast << QStringList{couple, QStringLiteral("Keller"), QStringLiteral("Rossi")};
            }
        const QString at = QLatin1String(locale);
        names.check(QStringLiteral("couples-first-then-last-") + at, imported(firstLast, {{1, "First Name"}, {2, "Last Name"}}));
        // The same rows as the check before with the two mappings swapped, so a difference between
        // the two results comes from the order alone.
        names.check(QStringLiteral("couples-last-then-first-") + at, imported(firstLast, {{2, "Last Name"}, {1, "First Name"}}));
        names.check(QStringLiteral("couples-whole-") + at, imported(whole, {{2, "Last Name"}, {1, "First Name"}}));
        names.check(QStringLiteral("couples-partner-last-") + at,
                    imported(partnerLast, {{1, "First Name"}, {2, "Last Name"}, {3, "Significant Other Last Name"}}));
    }
    corpusUnderEachDesktop(names);
    names.finish();
}

} // namespace
