/*
 * Turns the member rows of one household into its label text, its look-up name and the list of
 * guest ids behind them. compose() fills a Walk from the first row, walkMembers() folds the later
 * rows into it, and nameLine(), withChildren() and withAddress() then extend one text in turn. The
 * Walk carries what was found from step to step, so the steps need that order. Row order matters
 * too: the first row is the primary person whatever its type.
 */
#include "HouseholdNameComposer.h"

#include <QStringList>

namespace tavrin {

namespace {

// Blanks only: line breaks inside a composed text are kept.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && s.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && s.at(end - 1) == QLatin1Char(' ')) --end;
    return s.mid(begin, end - begin);
}

// T becomes Trim(T), one blank, X; an empty X adds nothing.
QString append(const QString& text, const QString& part)
{
    // Only the text built so far is trimmed; the part goes in as it is. Parts can be chained
    // without testing them first: "Mr." plus an empty first name plus "Smith" gives "Mr. Smith".
    const QString t = trimBlanks(text);
    if (part.isEmpty()) return t;
    return t.isEmpty() ? part : t + QLatin1Char(' ') + part;
}

QString childNameOf(const NameMember& m)
{
    // A nameless child still gets a place in the list. The blank test trims, but a real name is
    // returned with its blanks.
    return m.firstName.trimmed().isEmpty() ? QStringLiteral("?") : m.firstName;
}

} // namespace

struct HouseholdNameComposer::Walk {
    Person primary, partner;
    bool partnerPresent = false;
    bool guestOfCompanion = false;
    bool realPartner = false;
    bool firstIsChild = false;
    // Counts the children named one by one, but is just 1 when a single text stands for them all,
    // so it is no head count.
    int childrenCount = 0;
    QString childrenText;
    QString lookUp;
    QStringList guestIds;
};

HouseholdNameComposer::HouseholdNameComposer(LabelConfiguration config, NameStyle style)
    : cfg_(std::move(config)), style_(style)
{
}

bool HouseholdNameComposer::includes(const NameMember& m) const
{
    if (m.type == gtChild && !cfg_.has(lcIncludeChildren)) return false;
    return !(m.guestOf && cfg_.has(lcExcludeGuestsOf));
}

HouseholdNameComposer::Person HouseholdNameComposer::personOf(const NameMember& m) const
{
    return {m.title.trimmed(), firstNameOf(m, cfg_.has(lcFormalNames)), m.lastName.trimmed(), m.suffix.trimmed()};
}

std::optional<ComposedNames> HouseholdNameComposer::compose(const QList<NameMember>& members,
                                                            const PostalAddress& address) const
{
    if (members.isEmpty()) return std::nullopt;
    Walk w;
    w.primary = personOf(members.first());
    // A household label treats a child in the first row as an ordinary primary person, so later
    // children go to childrenText there.
    w.firstIsChild = style_ != NameStyle::HouseholdLabel && members.first().type == gtChild;
    w.guestIds << QString::number(members.first().guestId);
    // Taken before the walk, because addChild() may lengthen primary.first. Last name "Smith",
    // suffix "Jr" and first name "John" give "Smith Jr, John"; with no suffix the inner trim
    // leaves "Smith, John".
    w.lookUp = (w.primary.last + QLatin1Char(' ') + w.primary.suffix).trimmed() + QStringLiteral(", ") + w.primary.first;
    walkMembers(members, w);

    QString line = withChildren(nameLine(w), w);
    // Needs the finished walk for childrenCount, and replaces the whole line, partner and children
    // included.
    if (style_ == NameStyle::FamilyMerge && cfg_.has(lcTheFamily) && w.childrenCount > 0)
        line = QStringLiteral("The ") + w.primary.last + QStringLiteral(" Family");
    ComposedNames out;
    out.label = withAddress(line, address);
    out.lookUp = style_ == NameStyle::HouseholdLabel ? w.lookUp : trimBlanks(w.lookUp);
    out.guestIds = w.guestIds.join(QLatin1Char(';'));
    return out;
}

void HouseholdNameComposer::walkMembers(const QList<NameMember>& members, Walk& w) const
{
    for (qsizetype i = 1; i < members.size(); ++i) {
        const NameMember& m = members.at(i);
        w.guestIds << QString::number(m.guestId);
        if (m.type == gtSignificantOther) {
            w.partnerPresent = true;
            if (m.guestOf) {
                w.guestOfCompanion = true;
                continue;
            }
            w.realPartner = true;
            w.partner = personOf(m);
            if (style_ == NameStyle::HouseholdLabel) w.lookUp += QStringLiteral(" and ") + w.partner.first;
        } else if (m.type == gtChild) {
            // When children are not named one by one, the walk stops at the first child row. Rows
            // behind it add neither a partner nor an id, so a partner has to come before the
            // children.
            const bool namesEachChild = cfg_.has(lcUseChildrenNames)
                                        && !(w.firstIsChild && style_ == NameStyle::FamilyAndFriends);
            if (!namesEachChild) {
                // All children stand as one text; the rest are not read.
                w.childrenCount = 1;
                w.childrenText = cfg_.showChildNamesAs;
                return;
            }
            // The last row of the list, not the last child, decides where the separator goes.
            addChild(m, i == members.size() - 1, w);
        }
    }
}

void HouseholdNameComposer::addChild(const NameMember& m, bool lastRow, Walk& w) const
{
    const QString name = childNameOf(m);
    ++w.childrenCount;
    if (w.firstIsChild) {
        // A list of children only: the others join the first child's name.
        w.primary.first += lastRow ? QLatin1Char(' ') + cfg_.separator + QLatin1Char(' ') + name : QStringLiteral(", ") + name;
        return;
    }
    // With "and" as separator, three children in the last rows grow the text from "Ann" to "Ann,
    // Bob" to "Ann, Bob and Cal".
    if (lastRow)
        w.childrenText = w.childrenCount == 1 ? name : w.childrenText + QLatin1Char(' ') + cfg_.separator + QLatin1Char(' ') + name;
    else
        w.childrenText = w.childrenText.trimmed().isEmpty() ? name : w.childrenText + QStringLiteral(", ") + name;
}

QString HouseholdNameComposer::nameLine(const Walk& w) const
{
    // The couple form only for a real partner sharing a non-empty last name.
    const bool sameLastName = w.realPartner && !w.primary.last.isEmpty() && w.primary.last == w.partner.last;
    // With first and last names chosen and "and" as separator, the couple form gives "Mr. and Mrs.
    // John Smith", joinedParts() "Mr. John Smith and Mrs. Mary Smith". Without titles, a shared
    // last name is enough for the couple form.
    if (cfg_.has(lcTitles)) return cfg_.has(lcOmitPartnerFirstName) && sameLastName ? withTitlesCouple(w) : joinedParts(w);
    if (cfg_.has(lcFirstNames)) return sameLastName ? withFirstNamesCouple(w) : joinedParts(w);
    return QString();   // last names and suffixes alone are never printed
}

QString HouseholdNameComposer::withTitlesCouple(const Walk& w) const
{
    const QString sep = QLatin1Char(' ') + cfg_.separator + QLatin1Char(' ');
    QString line = w.primary.title + sep + w.partner.title;
    if (cfg_.has(lcFirstNames)) {
        // With no title on either side nothing would stand for the partner, so the line starts
        // over from both first names.
        if (!w.primary.title.isEmpty() || !w.partner.title.isEmpty()) line = append(line, w.primary.first);
        else line = coupleFirstNames(w);
    }
    if (cfg_.has(lcLastNames)) line = append(line, w.primary.last);
    if (cfg_.has(lcSuffixes)) line = append(line, w.primary.suffix);
    return trimBlanks(line);
}

// A partner known only by a title or a casual name has no first name to add: never "John and Smith".
QString HouseholdNameComposer::coupleFirstNames(const Walk& w) const
{
    if (w.partner.first.isEmpty()) return w.primary.first;
    return w.primary.first + QLatin1Char(' ') + cfg_.separator + QLatin1Char(' ') + w.partner.first;
}

QString HouseholdNameComposer::withFirstNamesCouple(const Walk& w) const
{
    QString line = coupleFirstNames(w);
    if (cfg_.has(lcLastNames)) line = append(line, w.primary.last);
    if (cfg_.has(lcSuffixes)) line = append(line, w.primary.suffix);
    return trimBlanks(line);
}

QString HouseholdNameComposer::joinedParts(const Walk& w) const
{
    const auto partOf = [this](const Person& p) {
        QString part = cfg_.has(lcTitles) ? p.title : QString();
        if (cfg_.has(lcFirstNames)) part = append(part, p.first);
        if (cfg_.has(lcLastNames)) part = append(part, p.last);
        if (cfg_.has(lcSuffixes)) part = append(part, p.suffix);
        return trimBlanks(part);
    };
    const QString primary = partOf(w.primary);
    if (!w.partnerPresent) return primary;
    // Has to precede the use of w.partner, which a companion's row does not fill: "John Smith and
    // Guest".
    if (w.guestOfCompanion) return primary + QLatin1Char(' ') + cfg_.separator + QStringLiteral(" Guest");
    const QString partner = partOf(w.partner);
    if (partner.isEmpty()) return primary;   // never "John and"
    if (cfg_.has(lcSeparateLastNames) && w.primary.last != w.partner.last) return primary + kCrLf + partner;
    return primary + QLatin1Char(' ') + cfg_.separator + QLatin1Char(' ') + partner;
}

QString HouseholdNameComposer::withChildren(const QString& line, const Walk& w) const
{
    if (!(cfg_.has(lcUseChildrenNames) || cfg_.has(lcUseChildrenFormat)) || w.childrenCount <= 0) return line;
    // When children are named one by one, the others are already in primary.first and childrenText
    // is empty; going on would add a stray separator.
    if (style_ == NameStyle::FamilyMerge && w.firstIsChild) return line;
    const QString sepBlank = cfg_.separator + QLatin1Char(' ');
    if (!cfg_.has(lcChildrenOnSeparateLine))
        return trimBlanks(line) + QLatin1Char(' ') + sepBlank + w.childrenText.trimmed();
    // The household label repeats the separator at the start of the children's line; the other
    // styles print childrenText there alone.
    if (style_ == NameStyle::HouseholdLabel)
        return trimBlanks(line) + kCrLf + sepBlank + (w.childrenText.isEmpty() ? cfg_.showChildNamesAs : w.childrenText);
    if (!w.childrenText.isEmpty()) return trimBlanks(line) + kCrLf + w.childrenText;
    return trimBlanks(line) + kCrLf + sepBlank + cfg_.showChildNamesAs;
}

QString HouseholdNameComposer::withAddress(const QString& line, const PostalAddress& address) const
{
    QString text = line;
    if (cfg_.has(lcIncludeAddress)) {
        const CityComma comma = style_ == NameStyle::HouseholdLabel ? CityComma::OneBlank : CityComma::TwoBlanks;
        const QString block = addressBlock(address, cfg_.has(lcIncludeCountry), comma);
        // An empty block must not leave a line break behind the names.
        if (!block.isEmpty()) text += kCrLf + block;
    }
    return style_ == NameStyle::HouseholdLabel ? text : trimBlanks(text);
}

} // namespace tavrin
