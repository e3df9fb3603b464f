#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace tavrin::test {

// The desktop's own launcher, `xdg-open`, replaced for one test by a script that notes each
// address it is given, stays `holdSeconds` (as a launcher running the browser it started
// does) and exits with `exitCode`; without an exit code there is no launcher at all. The PATH holds only the script's folder while it lives; the program's real desktop
// seam replaces the recording one for the rest of the test.
class StandInLauncher {
public:
    static constexpr int kNone = -1;
    explicit StandInLauncher(int exitCode, int holdSeconds = 0);
    ~StandInLauncher();
    StandInLauncher(const StandInLauncher&) = delete;
    StandInLauncher& operator=(const StandInLauncher&) = delete;

    QStringList addresses() const;   // in the order given
    // Whether a launcher started is still running or not yet reaped by the program, which
    // reads its answer as it reaps it.
    bool running() const;
    // Lets the program's event loop run until `launches` launchers have started and every one
    // has ended and been reaped; false when that takes longer than `withinMs`. At once without
    // a launcher.
    bool waitUntilEnded(int launches = 1, int withinMs = 30000) const;

private:
    QList<int> started() const;   // the launchers' process ids

    QTemporaryDir folder_;
    QByteArray oldPath_;
    bool exists_;
};

// The launchers a desktop may have: one that opens the address, one that starts but finds
// no browser (xdg-open's exit status 3), and none.
struct LauncherCase {
    const char* name;
    int exitCode;
    bool opens;
};

inline const LauncherCase kLauncherCases[] = {
    {"opensTheAddress", 0, true},
    {"findsNoBrowser", 3, false},
    {"isMissing", StandInLauncher::kNone, false},
};

inline void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.name; }

} // namespace tavrin::test
