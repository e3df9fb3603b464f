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
    // Twips of a typed length; nullopt for an empty text (the value is left as it was).
    std::optional<int> twips(QString text) const;

    static QString pointText(int twips);
    static std::optional<int> twipsOfPoints(QString text);

private:
    bool metric_;
};

} // namespace tavrin
