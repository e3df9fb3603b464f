#pragma once
#include <QString>
#include <optional>

namespace tavrin {

// The number a dialog text begins with: the first comma becomes a point in `text` itself,
// then leading blanks are skipped and the number is read up to the first character that
// cannot continue it ("." the only decimal point); 0 when the text begins with none.
double MyVal(QString& text);

// Lengths as the designer's dialogs show them: centimetres for a metric ruler (units 1),
// inches otherwise, and points.
class DialogLengths {
public:
    explicit DialogLengths(int rulerUnits) : metric_(rulerUnits == 1) {}

    QString unitName() const { return metric_ ? QStringLiteral("cm") : QStringLiteral("in"); }
    QString text(int twips) const;
    // Twips of a typed length; nullopt for an empty text (the value is left as it was) and for
    // text that is no length, which `readable` tells apart.
    std::optional<int> twips(QString text) const;

    static QString pointText(int twips);
    static std::optional<int> twipsOfPoints(QString text);

    // Every length and count of the designer's dialogs is read by the rule Page Setup reads
    // with (readUngroupedNumber): either decimal sign, no group marks, no exponent. A box left
    // blank is readable too; anything else is refused by the box's name and the form it takes.
    static std::optional<double> number(const QString& text);
    static bool readable(const QString& text);
    QString refusal(const QString& name) const;
    static QString pointsRefusal(const QString& name);
    static QString linesRefusal(const QString& name);
    static QString countRefusal(const QString& name, int largest);

private:
    bool metric_;
};

} // namespace tavrin
