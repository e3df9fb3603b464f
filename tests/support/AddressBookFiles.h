#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

namespace tavrin::test {

// The programs people keep an address book in, each writing a table its own way.
enum class AddressBookForm {
    SpreadsheetCsv,         // a spreadsheet's "CSV UTF-8": byte-order mark, commas, CR LF, quotes only where needed
    GermanSpreadsheetCsv,   // the same spreadsheet under German settings: semicolons, Windows-1252, CR LF
    LibreOfficeCsv,         // written by LibreOffice Calc itself: commas, every text quoted, LF
    DosText,                // an old DOS program's export: tabs, CR LF, an end-of-file mark
};

const QList<AddressBookForm>& addressBookForms();
const char* addressBookFormName(AddressBookForm form);
inline void PrintTo(AddressBookForm form, std::ostream* os) { *os << addressBookFormName(form); }

// Writes `rows` (cells as the user typed them, column names first if any) into `folder` as
// `baseName` with the form's extension, as that program writes them; the file's path. Empty
// when LibreOffice is missing or fails.
QString writeAddressBook(const QList<QStringList>& rows, AddressBookForm form, const QString& folder, const QString& baseName);

} // namespace tavrin::test
