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

// Vietnamese letters: a name holding one is Vietnamese, whose given names include Di, Da and Le.
bool isVietnamese(const QString& name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 0x1EA0 && u <= 0x1EF9) || u == 0x0103 || u == 0x0102 || u == 0x0111 || u == 0x0110 || u == 0x01A1 ||
            u == 0x01A0 || u == 0x01B0 || u == 0x01AF)
            return true;
    }
    return false;
}

// How a name is written decides which of its middle words can lead a last name.
struct Writing {
    bool allCapitals = false;   // "JAN VAN DIJK": the letter case tells nothing
    bool vietnamese = false;
};

Writing writingOf(const QString& name)
{
    return {name == name.toUpper() && name != name.toLower(), isVietnamese(name)};
}

// Words that lead a last name in the languages address books are kept in, as those who bear them
// write them: "van", "de", "bin", "'t" in small letters ("Daan van 't Hek", "Ali bin Hassan").
bool isSmallParticle(const QString& word)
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
        QStringLiteral("ní"), QStringLiteral("ni"), QStringLiteral("ó"),
        // Arabic and Hebrew script: "bin", "ibn", "bint"; "ben", "bar"
        QStringLiteral("بن"), QStringLiteral("ابن"), QStringLiteral("بنت"), QStringLiteral("בן"), QStringLiteral("בר")};
    return particles.contains(word);
}

// The particles also written with a capital ("Martin Van Buren", "Lucia De Luca", "Jean Le Brun",
// "Fatima Al Rashid", "Aoife Ní Bhriain"). Words that are given names as well (Ben, Bin, San, In,
// Do, Du) lead a last name only as their bearers write them, in small letters.
bool isCapitalParticle(const QString& word, const Writing& writing)
{
    static const QStringList romance{QStringLiteral("De"), QStringLiteral("Del"), QStringLiteral("Della"), QStringLiteral("Delle"),
                                     QStringLiteral("Dello"), QStringLiteral("Degli"), QStringLiteral("Dei"), QStringLiteral("Di"),
                                     QStringLiteral("Da"), QStringLiteral("Dal"), QStringLiteral("Dalla"), QStringLiteral("Des"),
                                     QStringLiteral("Dos"), QStringLiteral("Das"), QStringLiteral("La"), QStringLiteral("Las"),
                                     QStringLiteral("Le"), QStringLiteral("Lo"), QStringLiteral("Los"), QStringLiteral("Dela"),
                                     QStringLiteral("Delos")};
    static const QStringList others{QStringLiteral("Van"), QStringLiteral("Von"), QStringLiteral("Ter"), QStringLiteral("Ten"),
                                    QStringLiteral("Den"), QStringLiteral("Der"), QStringLiteral("Santa"), QStringLiteral("Saint"),
                                    QStringLiteral("Sainte"), QStringLiteral("St."), QStringLiteral("Ste."), QStringLiteral("Al"),
                                    QStringLiteral("El"), QStringLiteral("Abu"), QStringLiteral("Abd"), QStringLiteral("Ibn"),
                                    QStringLiteral("Binti"), QStringLiteral("Bint"), QStringLiteral("Mac"), QStringLiteral("Nic"),
                                    QStringLiteral("Ní"), QStringLiteral("Ni"), QStringLiteral("Ó")};
    // In a Vietnamese name Di, Da, Le and the like are given names ("Thiên Di Phạm").
    return others.contains(word) || (!writing.vietnamese && romance.contains(word));
}

// Whether a word standing before the last name's first word leads it.
bool leadsLastName(const QString& word, const Writing& writing)
{
    if (writing.allCapitals) return isSmallParticle(word.toLower());
    if (isSmallParticle(word) || isCapitalParticle(word, writing)) return true;
    // A particle set in capitals in a name that is not ("Anna VAN Berg") reads as capitalised.
    return word.size() > 1 && word == word.toUpper() && word != word.toLower() &&
           isCapitalParticle(word.left(1) + word.mid(1).toLower(), writing);
}

// Irish "Ó" written without its accent: elsewhere a lone "O" is a middle initial ("Robert O Smith").
bool leadsIrishSurname(const QString& word, const QLocale& desktop)
{
    return word.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0 &&
           (desktop.language() == QLocale::Irish || desktop.territory() == QLocale::Ireland);
}

// "Son of" and "daughter of": the father's name after it, of as many words as it has, is the
// last name ("Mohd Najib" / "bin Abdul Razak"). As its bearers write it: "Ben" and "Bin" with a
// capital are given names ("John Ben Smith").
bool isPatronymic(const QString& word, const Writing& writing)
{
    static const QStringList patronymics{QStringLiteral("bin"),  QStringLiteral("binti"), QStringLiteral("bint"),
                                         QStringLiteral("ibn"),  QStringLiteral("ben"),   QStringLiteral("ap"),
                                         QStringLiteral("ab"),   QStringLiteral("ferch"), QStringLiteral("بن"),
                                         QStringLiteral("ابن"), QStringLiteral("بنت")};
    static const QStringList capitalised{QStringLiteral("Binti"), QStringLiteral("Bint"), QStringLiteral("Ibn")};
    return patronymics.contains(writing.allCapitals ? word.toLower() : word) || capitalised.contains(word);
}

// The suffixes of the desktop's own language, beside those written everywhere, as that language
// writes them: "jun." and "sen." in small letters ("Hans Müller jun."; "Amartya Kumar Sen" is a
// surname), "Filho" and "Neto" with a capital, "fils" and "hijo" in small letters.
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

bool isWordSuffix(const QString& word, const Writing& writing, const QLocale& desktop)
{
    static const QStringList everywhere{QStringLiteral("Jr"), QStringLiteral("Jr."), QStringLiteral("Sr"), QStringLiteral("Sr.")};
    return everywhere.contains(word, Qt::CaseInsensitive) ||
           ownSuffixes(desktop.language()).contains(word, writing.allCapitals ? Qt::CaseInsensitive : Qt::CaseSensitive);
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
bool joinsSurnames(const QStringList& words, qsizetype at, const Writing& writing, const QLocale& desktop)
{
    const QString& word = words[at];
    if (word == QLatin1String("y") || word == QLatin1String("e") || word == QLatin1String("i")) return true;
    if (!writing.allCapitals || word.size() != 1 || !QStringLiteral("YEI").contains(word)) return false;
    return word == ownSurnameJoiner(desktop.language()) || (at >= 3 && leadsLastName(words[at - 2], writing));
}
} // namespace

std::optional<WholeName> splitWholeName(const QString& text, const QLocale& desktop)
{
    QString name = text.trimmed();
    Words w = wordsOf(name);
    const Writing writing = writingOf(name);
    // A suffix follows a surname, so a first name and a last name stand before it: "Amartya Sen"
    // and "Ana Neto" are a first and a last name.
    QString suffix;
    if (w.words.size() >= 3 && (isWordSuffix(w.words.last(), writing, desktop) || isNumberSuffix(w.words.last()))) {
        suffix = w.words.last();
        name = name.left(w.starts.last()).trimmed();
        if (name.endsWith(QLatin1Char(','))) name = name.chopped(1).trimmed();   // "Robert Downey, Jr."
        w = wordsOf(name);
    }
    if (w.words.size() < 2) return std::nullopt;
    // The word the last name begins with, walked back from the last word; word 0 is never taken,
    // so a name of two words keeps its last word as the last name.
    qsizetype last = w.words.size() - 1;
    for (;;) {
        if (last > 1 && (leadsLastName(w.words[last - 1], writing) || leadsIrishSurname(w.words[last - 1], desktop)))
            --last;
        else if (last > 2 && joinsSurnames(w.words, last - 1, writing, desktop))
            last -= 2;   // the joiner and the surname before it
        else
            break;
    }
    for (qsizetype word = 1; word < last; ++word)
        if (isPatronymic(w.words[word], writing)) {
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
