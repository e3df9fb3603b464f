#pragma once
#include <QString>
#include <functional>

namespace tavrin {

class ImportGrid;

// Writes the households of an import table: one transaction for all rows (optionally after
// deleting every household), then names for every household that has no look-up name yet.
class HouseholdImport {
public:
    struct Counts {
        long skipped = 0, singles = 0, couples = 0, peopleAdded = 0;
    };
    using Progress = std::function<void(int percent)>;
    explicit HouseholdImport(const ImportGrid& grid);
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Runs the import and shows its outcome through the prompt seam; true when every household
    // was written and named.
    bool run(bool deleteExisting);
    Counts counts() const { return counts_; }

    static QString summary(const Counts& c);

private:
    void report(int rowCounter, int lastRow);

    const ImportGrid& grid_;
    Progress progress_;
    Counts counts_;
};

} // namespace tavrin
