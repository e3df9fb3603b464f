#pragma once
#include "HouseholdCopier.h"

#include <functional>
#include <memory>

namespace tavrin {

// The utility's application title, which the "No Recs Found" box bears.
inline const QString kImportUtilTitle = QStringLiteral("TavrinImportUtil");
// Its product name, every other box's title.
inline const QString kImportUtilProduct = QStringLiteral("Tavrin Import Utility");

// The Tavrin database an import writes to: the DataPath setting with one trailing "/" cut,
// then "/TavrinDB.db". Empty while the setting is empty.
QString importTargetFile();

// One press of Import: the Tavrin database and the source file are checked, the households
// copied in one transaction, then every household of the database relabelled with the
// database's own label settings. Each step reports through the prompt seam; nothing is
// written after a failure, and "Update Complete!" follows only an import that was committed.
class ImportRun {
public:
    using SourceOpener = std::function<std::unique_ptr<SourceDatabase>(const QString& path)>;
    // The real sources are .mdb files read through libmdb.
    explicit ImportRun(SourceOpener opener = {});

    // Whether the run completed ("Update Complete!" shown).
    bool run(const QString& sourcePath, const SourceLayout& layout);

private:
    SourceOpener opener_;
};

} // namespace tavrin
