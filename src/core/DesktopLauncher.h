#pragma once
#include <QUrl>
#include <functional>

namespace tavrin {

// Hands `url` to the desktop's launcher (`xdg-open` on the PATH) and returns at once: the
// window goes on answering while the launcher runs, which it may do as long as a browser it
// started (the busy cursor shows for `busyForMs` at most). `failed` is called when there is
// no launcher, or later, from the event loop, whenever the launcher ends with a failure.
void openWithLauncher(const QUrl& url, const std::function<void()>& failed, int busyForMs = 3000);

} // namespace tavrin
