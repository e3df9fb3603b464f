#include "WholeName.h"

#include <QList>
#include <QStringList>

namespace tavrin {

namespace {
struct Words {
    QStringList words;
    QList<qsizetype> starts;   // where each word begins
};

Words wordsOf(const QString& text)
{
    Words w;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != QLatin1Char(' ') && (i == 0 || text[i - 1] == QLatin1Char(' '))) {
            const qsizetype end = text.indexOf(QLatin1Char(' '), i);
            w.words << text.mid(i, end < 0 ? -1 : end - i);
            w.starts << i;
        }
    return w;
}

// Words that lead a last name in the languages address books are kept in, in any letter case
// ("Van Dijk", "de La Fontaine", "VAN DIJK").
bool isParticle(const QString& word)
{
    static const QStringList particles{
        // Dutch, Flemish, German, Scandinavian
        QStringLiteral("van"), QStringLiteral("von"), QStringLiteral("den"), QStringLiteral("der"), QStringLiteral("het"),
        QStringLiteral("'t"), QStringLiteral("in"), QStringLiteral("op"), QStringLiteral("uit"), QStringLiteral("ter"),
        QStringLiteral("ten"), QStringLiteral("te"), QStringLiteral("zu"), QStringLiteral("zum"), QStringLiteral("zur"),
        QStringLiteral("vom"), QStringLiteral("af"), QStringLiteral("av"),
        // Romance languages
        QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("della"), QStringLiteral("delle"), QStringLiteral("dello"),
        QStringLiteral("degli"), QStringLiteral("dei"), QStringLiteral("des"), QStringLiteral("di"), QStringLiteral("da"),
        QStringLiteral("dal"), QStringLiteral("dalla"), QStringLiteral("das"), QStringLiteral("do"), QStringLiteral("dos"),
        QStringLiteral("du"), QStringLiteral("la"), QStringLiteral("las"), QStringLiteral("le"), QStringLiteral("lo"),
        QStringLiteral("los"), QStringLiteral("dela"), QStringLiteral("delos"), QStringLiteral("san"), QStringLiteral("santa"),
        QStringLiteral("saint"), QStringLiteral("sainte"), QStringLiteral("st."), QStringLiteral("ste."),
        // Arabic, Malay, Hebrew
        QStringLiteral("al"), QStringLiteral("el"), QStringLiteral("bin"), QStringLiteral("binti"), QStringLiteral("bint"),
        QStringLiteral("ibn"), QStringLiteral("abu"), QStringLiteral("abd"), QStringLiteral("ben"),
        // Welsh, Irish
        QStringLiteral("ap"), QStringLiteral("ab"), QStringLiteral("ferch"), QStringLiteral("mac"), QStringLiteral("nic"),
        QStringLiteral("ní"), QStringLiteral("ni"), QStringLiteral("ó")};
    return particles.contains(word, Qt::CaseInsensitive);
}

// Irish "Ó" written without its accent: elsewhere a lone "O" is a middle initial ("Robert O Smith").
bool leadsIrishSurname(const QString& word, const QLocale& desktop)
{
    return word.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0 &&
           (desktop.language() == QLocale::Irish || desktop.territory() == QLocale::Ireland);
}

// "Son of" and "daughter of": the father's name after it, of as many words as it has, is the
// last name ("Mohd Najib" / "bin Abdul Razak").
bool isPatronymic(const QString& word)
{
    static const QStringList patronymics{QStringLiteral("bin"), QStringLiteral("binti"), QStringLiteral("bint"),
                                         QStringLiteral("ibn"), QStringLiteral("ben"), QStringLiteral("ap"),
                                         QStringLiteral("ab"), QStringLiteral("ferch")};
    return patronymics.contains(word, Qt::CaseInsensitive);
}

// The suffixes of the desktop's own language, beside those written everywhere.
QStringList ownSuffixes(QLocale::Language language)
{
    switch (language) {
    case QLocale::English: return {QStringLiteral("Jnr"), QStringLiteral("Jnr."), QStringLiteral("Snr"), QStringLiteral("Snr.")};
    case QLocale::German: return {QStringLiteral("jun."), QStringLiteral("sen."), QStringLiteral("jun"), QStringLiteral("sen")};
    case QLocale::French: return {QStringLiteral("fils"), QStringLiteral("père")};
    case QLocale::Spanish: return {QStringLiteral("hijo")};
    case QLocale::Portuguese:
        return {QStringLiteral("Filho"), QStringLiteral("Neto"), QStringLiteral("Júnior"), QStringLiteral("Sobrinho")};
    default: return {};
    }
}

bool isNumberSuffix(const QString& word)
{
    // Capitals only: a small "v" is no number.
    static const QStringList numbers{QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V")};
    return numbers.contains(word);
}

bool isWordSuffix(const QString& word, const QLocale& desktop)
{
    static const QStringList everywhere{QStringLiteral("Jr"), QStringLiteral("Jr."), QStringLiteral("Sr"), QStringLiteral("Sr.")};
    return everywhere.contains(word, Qt::CaseInsensitive) || ownSuffixes(desktop.language()).contains(word, Qt::CaseInsensitive);
}

// The letter with which the desktop's language joins two surnames.
QString ownSurnameJoiner(QLocale::Language language)
{
    switch (language) {
    case QLocale::Spanish: return QStringLiteral("Y");
    case QLocale::Portuguese: return QStringLiteral("E");
    case QLocale::Catalan: return QStringLiteral("I");
    default: return {};
    }
}

// Whether words[at] joins the surname before it to the one after ("Cruz y Santos", "Silva e
// Costa", "Puig i Cadafalch"). A capital letter alone is an initial ("Robert Y Chen"); in a name
// written in capitals it joins only where the desktop's language joins surnames with it, or
// where a particle leads the surname before it ("DE LA CRUZ Y SANTOS").
bool joinsSurnames(const QStringList& words, qsizetype at, bool allCapitals, const QLocale& desktop)
{
    const QString& word = words[at];
    if (word == QLatin1String("y") || word == QLatin1String("e") || word == QLatin1String("i")) return true;
    if (!allCapitals || word.size() != 1 || !QStringLiteral("YEI").contains(word)) return false;
    return word == ownSurnameJoiner(desktop.language()) || (at >= 3 && isParticle(words[at - 2]));
}
} // namespace

std::optional<WholeName> splitWholeName(const QString& text, const QLocale& desktop)
{
    QString name = text.trimmed();
    Words w = wordsOf(name);
    QString suffix;
    const qsizetype count = w.words.size();
    if ((count >= 2 && isWordSuffix(w.words.last(), desktop)) || (count >= 3 && isNumberSuffix(w.words.last()))) {
        suffix = w.words.last();
        name = name.left(w.starts.last()).trimmed();
        if (name.endsWith(QLatin1Char(','))) name = name.chopped(1).trimmed();   // "Robert Downey, Jr."
        w = wordsOf(name);
    }
    if (w.words.size() < 2) {
        if (suffix.isEmpty()) return std::nullopt;
        return WholeName{name, QString(), suffix};
    }
    const bool allCapitals = name == name.toUpper() && name != name.toLower();
    // The word the last name begins with, walked back from the last word; word 0 is never taken.
    qsizetype last = w.words.size() - 1;
    for (;;) {
        if (last > 1 && (isParticle(w.words[last - 1]) || leadsIrishSurname(w.words[last - 1], desktop)))
            --last;
        else if (last > 2 && joinsSurnames(w.words, last - 1, allCapitals, desktop))
            last -= 2;   // the joiner and the surname before it
        else
            break;
    }
    for (qsizetype word = 1; word < last; ++word)
        if (isPatronymic(w.words[word])) {
            last = word;
            break;
        }
    return WholeName{name.left(w.starts[last]).trimmed(), name.mid(w.starts[last]).trimmed(), suffix};
}

std::optional<WholeName> splitPartnersWholeName(const QString& text, const QLocale& desktop)
{
    auto name = splitWholeName(text, desktop);
    if (!name || name->last.isEmpty()) return std::nullopt;
    if (!name->suffix.isEmpty()) {
        name->last = text.trimmed().mid(name->first.size()).trimmed();
        name->suffix.clear();
    }
    return name;
}

} // namespace tavrin
