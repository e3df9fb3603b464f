#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <string>

namespace tavrin {

// Why an import could not go on. Each kind keeps one number, shown to the user as "Error #".
struct ImportFailure : std::exception {
    enum Kind {
        SourceUnreadable = 1001,   // not a database of the old products' engine
        SourceDamaged = 1002,      // a page or value the file names is missing or wrong, a key repeats
        MissingTable = 1003,
        MissingColumn = 1004,
        ReaderStopped = 1005,      // the file made the reader fail or hang
        TargetDatabase = 1006,     // the Tavrin database refused a write or could not be opened
        SourceNoAccess = 1007,     // the user may not read the file
    };

    Kind kind;
    QString text;

    ImportFailure(Kind k, QString t) : kind(k), text(std::move(t)), utf8_(text.toStdString()) {}
    int number() const { return int(kind); }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::string utf8_;
};

// The types the old products store their columns with, by the files' own type codes.
enum class SourceType { YesNo = 1, Integer = 3, LongInteger = 4, Text = 10, Memo = 12 };

// A column as an old layout has it.
struct SourceColumn {
    QString name;
    SourceType type;
};
using SourceColumns = QList<SourceColumn>;

inline QStringList namesOf(const SourceColumns& columns)
{
    QStringList names;
    for (const SourceColumn& c : columns) names << c.name;
    return names;
}

// Rows of one source table: the asked columns in the asked order, values as read (Null kept),
// rows in the order the file stores them.
struct SourceTable {
    QStringList columns;
    QList<QVariantList> rows;
    int indexOf(const QString& column) const { return int(columns.indexOf(column)); }
};

// An older product's database, read-only. Tables and columns are found by name, ignoring case;
// other tables and columns are ignored. A column stored with another type than its layout's is
// damage: the file's values would be read as something else. Text arrives as QString, whole
// numbers as qlonglong, yes/no as bool; an empty text is Null. Throws ImportFailure.
class SourceDatabase {
public:
    virtual ~SourceDatabase() = default;
    virtual SourceTable read(const QString& table, const SourceColumns& columns) = 0;
};

} // namespace tavrin
