#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace tavrin {

// Runs `work` in a forked child of this process and returns the bytes it gave back: readers of
// files made elsewhere run there, so that a crash or a hang in them ends the child, never the
// program with the user's work. nullopt when the child crashed, failed, or had not finished
// within `timeLimitMs` (it is then killed). The child inherits every lock another thread held
// at the fork: only for work that takes none, so never for fonts, text layout or drawing.
std::optional<QByteArray> runInChild(const std::function<QByteArray()>& work, int timeLimitMs);

// The reader program, installed beside every program of Tavrin (and beside the test programs
// in the build tree), run afresh as `TavrinReader mode` with `input` on its standard input: the
// bytes it writes to its standard output, or nullopt when it could not be started, crashed,
// failed, or had not finished within `timeLimitMs` (it is then killed). Unlike a forked child
// it holds nothing of this program's state, so it may lay out text while a thread here draws.
// `ended` (when given) says how it ended, for a message that says why nothing came.
enum class ReaderEnd { Answered, NotStarted, Stopped, TimedOut };
std::optional<QByteArray> runReader(const QString& mode, const QByteArray& input, int timeLimitMs,
                                    ReaderEnd* ended = nullptr);

// The name of the reader program.
inline constexpr char kReaderProgram[] = "TavrinReader";

// Where the reader program is installed, beside this program.
QString readerProgramPath();

} // namespace tavrin
