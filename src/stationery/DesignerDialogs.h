#pragma once
#include "TextSearch.h"

#include <QString>

class QWidget;

namespace tavrin {

class PagedView;
class StationeryDesignSession;

// The designer's commands that open a dialog on the editor: Find, Find Next, Replace,
// Paragraph, table properties and the two picture insertions. Keeps what the next opening
// starts from: the last search and the folder of the last picture.
class DesignerDialogs {
public:
    DesignerDialogs(PagedView& editor, StationeryDesignSession& session);

    // Runs the command of a tool by its name; false for a tool that is not one of these.
    bool run(const QString& toolName);

    // Asks for a picture file and puts the picture in the document: as a character at the
    // caret, or fixed `nLeft` twips from the text's left edge and `nTop` twips below the
    // top of what the editor shows. A cancelled dialog does nothing; a file that cannot be
    // read is reported and changes nothing.
    void InsertImage(bool bInsertAsCharacter, int nLeft, int nTop);

    const SearchOptions& lastSearch() const { return lastSearch_; }
    QString pictureFolder() const { return pictureFolder_; }

private:
    void find(int mode);
    void findNext();
    int visibleTop() const;

    PagedView& editor_;
    StationeryDesignSession& session_;
    SearchOptions lastSearch_;
    QString pictureFolder_;
};

} // namespace tavrin
