#pragma once
#include <QTextDocument>

namespace tavrin {

// Qt reads a picture floated beside the text (`<img align="left">`) as a character of its
// paragraph tied to a floating frame, which the page renderer and the RTF writer take for a
// picture in the line. Such pictures become pictures placed beside their paragraph, as an RTF
// shape is read: text on their other side, the picture at its size, kept through Save.
class HtmlFloats {
public:
    static void placeBesideTheirText(QTextDocument& doc, int textWidthTwips);
};

} // namespace tavrin
