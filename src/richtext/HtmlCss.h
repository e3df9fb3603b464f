#pragma once
#include "RichDocument.h"
#include "Rules.h"

#include <QString>

namespace tavrin {

// Style sheets of HTML from elsewhere, written out again with only the properties the kit's
// documents show (heights only as attributes, where they are counted) and every number bounded: lengths within the page (paddings, spacings and
// borders far less), NaN and infinity refused, no escapes, no pictures fetched by url().
namespace HtmlCss {

// The largest length, in the reader's pixels: the page's for most, far less for paddings,
// spacings and borders, which multiply through tables nested in tables.
constexpr double kMaxPixels = RichDocument::kMaxLength / 15.0;
constexpr double kMaxSpacePixels = 50;

// A style attribute's declarations.
QString boundedDeclarations(const QString& css);
// A <style> element's rules; of the at-rules only @page is kept.
QString boundedSheet(const QString& css);

// A length in twips: `value` in `unit` (pt, in, cm, mm, px; em as of a 12-point font).
int twips(double value, const QString& unit);

// The rules an element's declarations give its sides (border, border-top, border-style, ...),
// each with its padding as the space from the text; a side without a style has none.
ParagraphRules rulesOf(const QString& declarations);

} // namespace HtmlCss
} // namespace tavrin
