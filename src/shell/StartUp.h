#pragma once
#include <QString>

namespace tavrin {

class AppContext;
class frmSplash;

// The program's start: splash, the wait, then the database: found, made writable, brought
// up to the current version and compacted. Each step has its number, which an unexpected
// error reports as its "Line".
class StartUp {
public:
    static constexpr const char* kCurrentVersion = "1.00.16";
    // Working copies are named after this stem with a part no other start-up uses; the bare
    // "temp.db" is what earlier versions used.
    static constexpr const char* kWorkingCopyStem = "temp";

    explicit StartUp(AppContext& context) : context_(context) {}

    // How long the splash stays up before the database work; tests set 0.
    int splashWaitMs = 3000;

    // True: go on and load the main window (also when the database is missing, which the
    // main window's load then handles); false: the program ends after its message.
    bool run(frmSplash* splash);

    int line() const { return line_; }

private:
    void upgradeVersion(const QString& folder);
    void compactIfPossible(const QString& database, const QString& folder);
    void compact(const QString& database, const QString& working);

    AppContext& context_;
    int line_ = 0;
};

} // namespace tavrin
