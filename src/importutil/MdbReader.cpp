#include "MdbReader.h"

#include <QFileInfo>
#include <mdbtools.h>
#include <memory>
#include <vector>

namespace tavrin {

namespace {

constexpr size_t kBindSize = 256 * 1024;   // the longest memo a household carries, with room

struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;
using Table = std::unique_ptr<MdbTableDef, TableFreer>;

ImportFailure damaged(const QString& table)
{
    return ImportFailure(ImportFailure::SourceDamaged,
                         QStringLiteral("The file is damaged: the table %1 cannot be read whole.").arg(table));
}

MdbCatalogEntry* findTable(MdbHandle* mdb, const QString& name)
{
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

// Every page of the table's usage map is in the file and is a data page of this table.
void checkPages(MdbHandle* mdb, MdbTableDef* table, qint64 fileSize, const QString& name)
{
    const qint64 pageSize = mdb->fmt->pg_size;
    const auto inFile = [&](qint64 pg) { return pg >= 0 && (pg + 1) * pageSize <= fileSize; };
    // The usage map itself sits on a page of its own.
    if (!inFile(table->entry->table_pg) || !inFile(table->first_data_pg)) throw damaged(name);
    if (!table->usage_map) return;
    qint64 seen = 0;
    for (gint32 pg = mdb_map_find_next(mdb, table->usage_map, table->map_sz, 0); pg > 0;
         pg = mdb_map_find_next(mdb, table->usage_map, table->map_sz, guint32(pg))) {
        if (!inFile(pg) || ++seen > fileSize / pageSize) throw damaged(name);
        if (mdb_read_pg(mdb, guint32(pg)) != pageSize) throw damaged(name);
        if (mdb->pg_buf[0] != MDB_PAGE_DATA || guint32(mdb_get_int32(mdb->pg_buf, 4)) != table->entry->table_pg)
            throw damaged(name);
    }
}

QVariant valueOf(const MdbColumn* column, const char* text, int length)
{
    if (length <= 0) return {};
    const QString s = QString::fromUtf8(text, length);
    switch (column->col_type) {
    case MDB_BOOL: return s == QLatin1String("1");
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return s.toLongLong();
    default: return s;
    }
}

} // namespace

SourceTable readMdbTable(const QString& path, const QString& tableName, const QStringList& columns)
{
    const qint64 fileSize = QFileInfo(path).size();
    Handle mdb(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE))
        throw ImportFailure(ImportFailure::SourceUnreadable,
                            QStringLiteral("The file is not a database of the product chosen."));
    mdb_set_bind_size(mdb.get(), kBindSize);

    MdbCatalogEntry* entry = findTable(mdb.get(), tableName);
    if (!entry)
        throw ImportFailure(ImportFailure::MissingTable,
                            QStringLiteral("The file has no table named %1.").arg(tableName));
    if (qint64(entry->table_pg + 1) * mdb->fmt->pg_size > fileSize) throw damaged(tableName);
    Table table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get())) throw damaged(tableName);
    checkPages(mdb.get(), table.get(), fileSize, tableName);

    SourceTable out;
    out.columns = columns;
    std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(kBindSize + 1));
    std::vector<int> lengths(columns.size(), 0);
    std::vector<const MdbColumn*> bound(columns.size(), nullptr);
    for (int c = 0; c < columns.size(); ++c) {
        for (guint i = 0; i < table->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            if (QString::fromUtf8(column->name).compare(columns[c], Qt::CaseInsensitive) != 0) continue;
            mdb_bind_column(table.get(), int(i) + 1, buffers[c].data(), &lengths[c]);
            bound[c] = column;
            break;
        }
        if (!bound[c])
            throw ImportFailure(ImportFailure::MissingColumn, QStringLiteral("The table %1 has no column named %2.")
                                                                  .arg(tableName, columns[c]));
    }

    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) row.append(valueOf(bound[c], buffers[c].data(), lengths[c]));
        out.rows.append(row);
    }
    // The definition counts the rows; fewer read means pages went missing.
    if (out.rows.size() != qsizetype(table->num_rows)) throw damaged(tableName);
    return out;
}

} // namespace tavrin
