#pragma once
#include <QString>
#include <QtGlobal>

namespace tavrin::test {

// What a generated database holds, for tests and benchmarks to check against.
struct GeneratedDatabase {
    QString file;
    int households = 0;
    int guests = 0;
    int parties = 0;       // real parties, without the pseudo-parties and card occasions
    int invitations = 0;   // households invited to real parties
    int businesses = 0;    // without the two placeholders
};

// What a generation adds on request.
struct GeneratorOptions {
    bool bigParty = false;   // one more party with 300 invited guests ("Grand Gala")
};

// Copies the shipped database into `dataFolder` and fills it with `households` realistic
// households (members, partners, children, addresses, phones, e-mails, categories, birthdays),
// parties with their setups, budgets and guests, a holiday-card occasion and businesses with
// contacts and quotes. The same seed gives the same database. Throws DbError on failure.
// What the reports print beyond that (second phones, travel, hotel stays, notes, an empty
// table, guests without a seat) comes from a second random stream, so the rows above stay
// as they were.
GeneratedDatabase generateDatabase(const QString& dataFolder, int households, quint32 seed,
                                   const GeneratorOptions& options = {});

// Adds `count` tasks of no party to the database in `dataFolder`: subjects, texts, due dates
// across 2025 to 2027 (some undated), times, people they are assigned to, a third done.
void addGeneratedTasks(const QString& dataFolder, int count, quint32 seed);

} // namespace tavrin::test
