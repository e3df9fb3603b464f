#pragma once
#include <QUrl>
#include <functional>

namespace tavrin {

// Hands mailto, web and help addresses to the desktop.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Returns at once; `failed` is called, then or later, when nothing opened the address.
    virtual void openUrl(const QUrl& url, const std::function<void()>& failed) = 0;
};

Desktop& desktop();
void setDesktop(Desktop* d);   // nullptr restores the system desktop

} // namespace tavrin
