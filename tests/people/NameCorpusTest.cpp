/*
 * Runs whole personal names through splitWholeName and importedNames on a range of desktop locales
 * and compares the results with splits written out by hand and with filedName. The parameterised
 * tests put the desktop's locale in place first: splitWholeName is then handed QLocale(), the
 * current default, while importedNames takes no locale argument. The hand-written tables pin
 * single rules, and the corpus test applies the same import to a large set, grouped by culture.
 * The suffix test at the end has no parameter and passes its locales directly.
 */
#include "DefaultLocale.h"
#include "NameCorpus.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "WholeName.h"

#include <QLocale>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The desktops names are imported under.
const char* const kDesktops[] = {"C", "en_US", "en_GB", "de_DE", "de_CH", "fr_CA", "fr_FR", "es_MX", "pt_BR", "nl_NL", "ja_JP"};

// The parameter is the locale's name, not a QLocale, so each test builds its own locale and the
// same string can serve as the test's name.
class NameCorpusTest : public TavrinTest, public ::testing::WithParamInterface<const char*> {};

// Names whose last word is a surname that some language also writes as a suffix, and middle
// names that some language writes before a surname: each keeps its place on every desktop.
TEST_P(NameCorpusTest, SurnamesAndMiddleNamesKeepTheirPlace)
{
    // Must precede the loop, because QLocale() below reads the default in force at the moment of
    // the call.
    DefaultLocale desktop{QLocale(QLatin1String(GetParam()))};
    const struct {
        const char* whole;
        const char* first;
        const char* last;
    } names[] = {
        {"Amartya Sen", "Amartya", "Sen"},     {"Li Jun", "Li", "Jun"},           {"Ana Neto", "Ana", "Neto"},
        {"Maria Filho", "Maria", "Filho"},     {"Michel Fils", "Michel", "Fils"}, {"Paul Père", "Paul", "Père"},
        {"Juan Hijo", "Juan", "Hijo"},         {"Hans Jun", "Hans", "Jun"},       {"John Ben Smith", "John Ben", "Smith"},
        {"Kim San Lee", "Kim San", "Lee"},     {"Mary In Lee", "Mary In", "Lee"}, {"Wang Bin Li", "Wang Bin", "Li"},
        {"Tran Do Minh", "Tran Do", "Minh"},   {"Amartya Kumar Sen", "Amartya Kumar", "Sen"},
        {"Wang Xiao Jun", "Wang Xiao", "Jun"}, {"Thiên Di Phạm", "Thiên Di", "Phạm"}, {"An Du Lê", "An Du", "Lê"},
    };
    // Filled while the direct splits are checked, then imported in one batch, so the same names
    // are tested both alone and through the import.
    QList<CorpusName> corpus;
    for (const auto& n : names) {
        // The initialiser is positional: the whole name is the fourth member and the expected
        // first and last names are the final two.
        corpus.append({{}, {}, {}, QString::fromUtf8(n.whole), {}, {}, QString::fromUtf8(n.first), QString::fromUtf8(n.last)});
        const auto split = splitWholeName(QString::fromUtf8(n.whole), QLocale());
        // The result can be empty and is dereferenced next, so a failed split has to end the test
        // here.
        ASSERT_TRUE(split) << n.whole;
        // The expected text ends in a slash with nothing after it, so the suffix must be empty:
        // "Hans Jun" has to give "Hans/Jun/" on the German desktop too.
        EXPECT_EQ(split->first + QLatin1Char('/') + split->last + QLatin1Char('/') + split->suffix,
                  QString::fromUtf8(n.first) + QLatin1Char('/') + QString::fromUtf8(n.last) + QLatin1Char('/'))
            << n.whole;
    }
    const QStringList imported = importedNames(corpus);
    // Results are matched to names by position, so a lost or extra row would misalign the
    // comparisons or run past the end.
    ASSERT_EQ(imported.size(), corpus.size());
    for (qsizetype i = 0; i < corpus.size(); ++i) EXPECT_EQ(imported[i], filedName(corpus[i])) << corpus[i].whole.toStdString();
}

// The particles and suffixes as their bearers write them still lead a surname or follow one.
TEST_P(NameCorpusTest, ParticlesAndSuffixesAsWritten)
{
    // Has to be in place before the QLocale() calls below.
    DefaultLocale desktop{QLocale(QLatin1String(GetParam()))};
    // Letter case matters in this table: "JOHN BEN SMITH" puts BEN with the last name, while "John
    // Ben Smith" in the test above keeps Ben as a middle name. "John Jr." has no other word to
    // serve as last name, so Jr. takes that place and the suffix stays empty.
    const struct {
        const char* whole;
        const char* first;
        const char* last;
        const char* suffix;
    } names[] = {
        {"Martin Van Buren", "Martin", "Van Buren", ""},   {"Lucia De Luca", "Lucia", "De Luca", ""},
        {"Ali bin Hassan", "Ali", "bin Hassan", ""},       {"Daan van 't Hek", "Daan", "van 't Hek", ""},
        {"JOHN BEN SMITH", "JOHN", "BEN SMITH", ""},       {"KIM SAN LEE", "KIM", "SAN LEE", ""},
        {"Mohd Najib bin Abdul Razak", "Mohd Najib", "bin Abdul Razak", ""},
        {"Robert Downey, Jr.", "Robert", "Downey", "Jr."}, {"Henry Ford II", "Henry", "Ford", "II"},
        {"John Jr.", "John", "Jr.", ""},                   {"عبد الله بن حسين", "عبد الله", "بن حسين", ""},
        {"דוד בן גוריון", "דוד", "בן גוריון", ""},
    };
    for (const auto& n : names) {
        const auto split = splitWholeName(QString::fromUtf8(n.whole), QLocale());
        ASSERT_TRUE(split) << n.whole;
        // Compared as three separate elements, so a word that lands in the wrong part fails even
        // if the joined text would read the same.
        EXPECT_EQ(QStringList({split->first, split->last, split->suffix}),
                  QStringList({QString::fromUtf8(n.first), QString::fromUtf8(n.last), QString::fromUtf8(n.suffix)}))
            << n.whole;
    }
}

// Every name of the corpus whose writing fixes its split, imported on this desktop, is filed as a
// person of its culture files it.
TEST_P(NameCorpusTest, CorpusNamesSplitAsTheirCultureFilesThem)
{
    const QLocale locale{QString::fromLatin1(GetParam())};
    DefaultLocale desktop{locale};
    const QList<CorpusName> all = nameCorpus();
    // A corpus that failed to load would let the loops below pass without checking anything.
    ASSERT_GT(all.size(), 500);
    QMap<QString, QList<CorpusName>> byCulture;
    for (const CorpusName& n : all)
        if (n.fixedUnder(locale)) byCulture[n.culture].append(n);
    // A culture enters the map only through a name that passed the filter, so this floor also
    // catches a filter that rejects too much.
    ASSERT_GE(byCulture.size(), 14);
    for (auto it = byCulture.cbegin(); it != byCulture.cend(); ++it) {
        const QStringList imported = importedNames(*it);
        // A mismatch here ends the test, so the cultures after it in key order are not checked in
        // that run.
        ASSERT_EQ(imported.size(), it->size()) << it.key().toStdString();
        for (qsizetype i = 0; i < it->size(); ++i)
            EXPECT_EQ(imported[i], filedName(it->at(i))) << it.key().toStdString() << ": " << it->at(i).whole.toStdString();
    }
}

// Suffixes of a desktop's own language follow a surname on that desktop only.
TEST(NameCorpusSuffixes, OwnSuffixesOnTheirDesktop)
{
    const struct {
        const char* locale;
        const char* whole;
        const char* suffix;
    } names[] = {{"de_DE", "Hans Müller jun.", "jun."}, {"pt_BR", "José Sarney Filho", "Filho"},
                 {"fr_FR", "Alexandre Dumas fils", "fils"}, {"es_MX", "Juan Pérez hijo", "hijo"}};
    for (const auto& n : names) {
        // The locale is passed explicitly, so the default locale plays no part in choosing the
        // suffixes.
        const auto own = splitWholeName(QString::fromUtf8(n.whole), QLocale(QLatin1String(n.locale)));
        ASSERT_TRUE(own);
        EXPECT_EQ(own->suffix, QString::fromUtf8(n.suffix)) << n.whole;
        // Japanese stands for a desktop of another language. Only the empty suffix is checked, not
        // which part the word went to.
        const auto other = splitWholeName(QString::fromUtf8(n.whole), QLocale(QLatin1String("ja_JP")));
        ASSERT_TRUE(other);
        EXPECT_TRUE(other->suffix.isEmpty()) << n.whole;
    }
}

// The locale names hold only letters and underscores, which GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Desktops, NameCorpusTest, ::testing::ValuesIn(kDesktops),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
