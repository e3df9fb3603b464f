#pragma once
#include <QString>
#include <functional>

namespace tavrin::test {

// Runs the running test once more in a copy of this test program, in a folder of its own and
// with `marker` set in its environment, so that it finds beside itself what `furnish` put in
// that folder (no reader program, one that cannot be run, one that crashes). The test fails
// where the copy's run of it fails.
void runCurrentTestInACopy(const char* marker, const std::function<void(const QString& folder)>& furnish);

} // namespace tavrin::test
