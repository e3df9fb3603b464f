#pragma once
#include "TextSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrin {

class PagedView;
class UndoKinds;

// "Find" and "Replace": search the designer's document from the caret. The dialog stays
// open while the user finds and replaces; each find selects the match in the editor.
class frmFindReplace : public QDialog {
    Q_OBJECT
public:
    enum Mode { FindMode = 1, ReplaceMode = 2 };

    frmFindReplace(Mode mode, PagedView* editor, UndoKinds* undoKinds, const SearchOptions& start,
                   QWidget* parent = nullptr);

    // Shows the dialog modally; answers the search as the user last set it.
    static SearchOptions Show(Mode mode, PagedView* editor, UndoKinds* undoKinds, const SearchOptions& last);
    // Selects the next match in the editor; when there is none says so and answers false.
    static bool findNext(PagedView* editor, const SearchOptions& options);
    static QString notFoundText(const QString& text);

    SearchOptions options() const;

private:
    void findClicked();
    void replaceClicked();
    void replaceAllClicked();
    void followText();

    Mode mode_;
    PagedView* editor_;
    UndoKinds* undoKinds_;
    QLineEdit* findText_;
    QLineEdit* replaceText_ = nullptr;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* findButton_;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceAllButton_ = nullptr;
};

} // namespace tavrin
