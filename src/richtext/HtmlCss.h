#pragma once
#include "RichDocument.h"
#include "Rules.h"

#include <QRegularExpression>
#include <QString>

#include <functional>

namespace tavrin {

// Style sheets of HTML from elsewhere, written out again with only the properties the kit's
// documents show (heights only as attributes, where they are counted) and every number bounded: lengths within the page (paddings, spacings and
// borders far less), NaN and infinity refused, no escapes, no pictures fetched by url().
namespace HtmlCss {

// The largest length, in the reader's pixels: the page's for most, far less for paddings,
// spacings and borders, which multiply through tables nested in tables.
constexpr double kMaxPixels = RichDocument::kMaxLength / 15.0;
constexpr double kMaxSpacePixels = 50;

// Rules before a file's own: a paragraph has no space above it but what the file gives, as
// in a word processor. LibreOffice writes only the space below; Qt's own 12 pixels above
// would stand between every two of its paragraphs.
inline constexpr QLatin1StringView kParagraphDefaults("p { margin-top: 0px; }\n");

// What declarations are for. Qt takes lengths in pixels only, and copies a paragraph's side
// margins and first-line indent into the document as they are, where they are twips; a
// table's margins it takes as pixels. The page's (@page, body) are read as written.
enum class Box { Paragraph, Table, Page };

// A style attribute's declarations, for an element of `box`.
QString boundedDeclarations(const QString& css, Box box = Box::Paragraph);
// A <style> element's rules; of the at-rules only @page is kept.
QString boundedSheet(const QString& css);

// A length in twips: `value` in `unit` (pt, in, cm, mm, px; em as of a 12-point font).
int twips(double value, const QString& unit);

// The rules an element's declarations give its sides (border, border-top, border-style, ...),
// each with its padding as the space from the text; a side without a style has none.
ParagraphRules rulesOf(const QString& declarations);
// The sides the declarations take every rule from: a style of none or hidden, or no width.
std::array<bool, 4> bareSidesOf(const QString& declarations);

// `html` with each element `tag` matches whose style's declarations `mark` gives a number
// (not -1) marked with it as a user state, which Qt gives the element's block when it reads it.
// `mark` sees only declarations that name a border.
QString withBorderMarks(const QString& html, const QRegularExpression& tag, const std::function<int(const QString&)>& mark);

} // namespace HtmlCss
} // namespace tavrin
