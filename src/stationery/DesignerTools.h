#pragma once
#include <QList>
#include <QString>

namespace tavrin {

// One tool of the designer's menus and bars. A tool is known by its band and name: several
// names stand in more than one band, each copy with its own state. An empty name is a
// separator.
struct DesignerTool {
    QString band;
    QString name;
    QString caption;
    QString tip;
    QString description;
    bool enabled = true;     // on opening
    bool checked = false;    // on opening
    bool checkable = false;
    QString opens;           // the band it drops down, for a menu title or submenu
};

// Every tool in the order the menus and bars show them.
const QList<DesignerTool>& designerTools();
// The bands' own captions ("&File", "Standard", ...).
QString designerBandCaption(const QString& band);

} // namespace tavrin
