#pragma once
#include "CDBConnection.h"
#include "DatabaseGenerator.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

namespace tavrin::bench {

// The benchmark database: 5,000 households; a party of 300 of them.
inline constexpr int kHouseholds = 5000;
inline constexpr int kPartyHouseholds = 300;

// A data folder holding a generated database, made once per size and kept for the run.
inline const QString& generatedFolder(int households)
{
    static QTemporaryDir dir;
    static QMap<int, QString> folders;
    if (!folders.contains(households)) {
        const QString folder = dir.path() + QStringLiteral("/h%1").arg(households);
        QDir().mkpath(folder);
        test::generateDatabase(folder, households, 2026);
        folders.insert(households, folder);
    }
    return folders[households];
}

// A compacted copy of the generated database of that size, written into `folder`.
inline void copyGeneratedDatabase(int households, const QString& folder)
{
    CDBConnection source(generatedFolder(households));
    source.execute(QStringLiteral("VACUUM INTO ?"), {folder + QLatin1Char('/') + CDBConnection::kDatabaseFileName});
}

} // namespace tavrin::bench
