#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin {

// HTML from elsewhere made fit for Qt's reader, whose layout has no defence against lengths,
// spans or nesting without end: the file is read by libxml2's HTML parser (no network) and the
// tree it gives is written out again as plain HTML holding only what the kit's documents show,
// every number bounded however the file wrote it (entities, exponents, NaN, infinity), long
// words given places to break, pictures only from ordinary files of a bounded size.
namespace HtmlBounds {

// The bounded HTML of a file's bytes, pictures looked up in `folder`; nullopt when its parts
// nest deeper than a layout finishes in reasonable time, or when it holds more text, a longer
// word or more table cells, weighed by their depth, than a document may
// (DocumentFiles::tooMuchReason(), set in `tooMuch`).
std::optional<QString> normalised(const QByteArray& bytes, const QString& folder, QString* tooMuch = nullptr);

} // namespace HtmlBounds
} // namespace tavrin
