/*
 * Builds one guest's label from the name parts the configuration chooses, with the address below
 * if wanted, and a look-up name that does not depend on the configuration.
 */
#include "GuestNameComposer.h"

#include <QStringList>

namespace tavrin {

GuestNames composeGuestNames(const NameMember& guest, const PostalAddress& address, const LabelConfiguration& cfg)
{
    QStringList parts;
    const auto add = [&parts](bool chosen, const QString& value) {
        if (chosen && !value.isEmpty()) parts << value;
    };
    // With none of the four parts chosen, the last name is used, so the label is not left without
    // a name part.
    const bool anyChosen = cfg.has(lcTitles) || cfg.has(lcFirstNames) || cfg.has(lcLastNames) || cfg.has(lcSuffixes);
    add(cfg.has(lcTitles), guest.title.trimmed());
    add(cfg.has(lcFirstNames), firstNameOf(guest, cfg.has(lcFormalNames)));
    add(cfg.has(lcLastNames) || !anyChosen, guest.lastName.trimmed());
    add(cfg.has(lcSuffixes), guest.suffix.trimmed());

    GuestNames out;
    out.label = parts.join(QLatin1Char(' '));
    if (cfg.has(lcIncludeAddress)) {
        const QString block = addressBlock(address, cfg.has(lcIncludeCountry), CityComma::TwoBlanks);
        if (!block.isEmpty()) out.label += kCrLf + block;
    }
    // Suffix follows last name, giving "Last Jr., First"; the trim removes the blank left by a
    // missing suffix.
    const QString last = (guest.lastName.trimmed() + QLatin1Char(' ') + guest.suffix.trimmed()).trimmed();
    out.lookUp = (last + QStringLiteral(", ") + guest.firstName.trimmed()).trimmed();
    return out;
}

} // namespace tavrin
