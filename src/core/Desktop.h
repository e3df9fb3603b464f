#pragma once
#include <QUrl>

namespace tavrin {

// Hands mailto, web and help addresses to the desktop.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

Desktop& desktop();
void setDesktop(Desktop* d);   // nullptr restores the system desktop

} // namespace tavrin
