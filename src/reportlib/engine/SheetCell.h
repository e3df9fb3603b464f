#pragma once
#include "ReportPage.h"

namespace tavrin::reports {

// Gives a field's page item the number or date a spreadsheet cell holds for it (from the field's
// value, output format and shown text), with the number format that shows it as the page does;
// texts (a postal code "02134" too) stay texts.
void setSheetCell(PageItem& item, const QVariant& value, const QString& outputFormat, const QString& text);
// Whether setSheetCell gives such a field a date: its value a date shown in its date format.
bool sheetCellIsDate(const QVariant& value, const QString& outputFormat, const QString& text);

// A text that is exactly a date as the locale's short date form shows it ("5/2/26"), as the date
// and the number format that shows it so; false for any other text.
bool sheetDateOfText(const QString& text, QDateTime* date, QString* format);

// The spreadsheet number format of a Qt date/time pattern ("M/d/yyyy h:mm AP" gives
// "m/d/yyyy h:mm AM/PM").
QString sheetDateFormat(const QString& qtPattern);

} // namespace tavrin::reports
