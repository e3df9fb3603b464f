#pragma once
#include "ReportPage.h"

#include <QStringList>

namespace tavrin::reports {

// The text lines of a page: its text items by top then left, items sharing a top forming one
// line joined by the field delimiter.
QStringList pageLines(const ReportPage& page, const QString& fieldDelimiter);
// Items holding text, in reading order, grouped into lines.
QList<QList<const PageItem*>> pageRows(const ReportPage& page);
// The text an item contributes (text, check-box caption, rich text's plain text).
QString itemText(const PageItem& item);
// The text an export writes for an item: a check box as its mark ("☑" ticked, "☐" not)
// before its caption, anything else as itemText without the line breaks that end it.
QString exportedText(const PageItem& item);
// A text as an export writes it: line breaks that end it print no line, so they start none
// in a file either (a blank line in a cell, the rest of a row on a line of its own).
QString withoutEndingBreaks(QString text);

} // namespace tavrin::reports
