#pragma once
#include <QString>

namespace tavrin::test {

// The file LibreOffice writes for `file` through an export filter (e.g. "pdf", or a CSV filter
// with its options) into `outFolder`, named as `file` with `suffix`: the file as a user's office
// program opens it. LibreOffice keeps its profile in the folder. Empty when LibreOffice is
// missing or fails.
QString convertedByLibreOffice(const QString& file, const QString& filter, const QString& suffix, const QString& outFolder);

} // namespace tavrin::test
