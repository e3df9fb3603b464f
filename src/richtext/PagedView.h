#pragma once
#include "DocumentFiles.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

namespace tavrin {

// Shows a kit document as pages at a zoom and lets the user type into it. Fields are atomic:
// the caret never stops inside one, and Backspace or Delete next to one removes it whole.
// The caret edits the main text, or the header or footer shown in the page margins.
class PagedView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ViewMode { Normal = 0, PageLayout = 1, CentredPageLayout = 2 };
    enum class EditPart { Body = 0, Header = 1, Footer = 2 };
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;

    explicit PagedView(QWidget* parent = nullptr);

    void setDocument(QTextDocument* doc);   // not owned; prepared for twips layout
    QTextDocument* document() const { return doc_; }

    void setZoom(int percent);              // clamped to 10..400
    int zoom() const { return zoom_; }
    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return mode_; }
    void setShowControlCharacters(bool show);
    bool showControlCharacters() const { return controlCharacters_; }
    void setShowGridLines(bool show);
    bool showGridLines() const { return gridLines_; }

    // Tab types a tab (or moves between table cells) unless the view is one stop among a
    // screen's fields, where it moves the focus on as in any other field.
    void setTabChangesFocus(bool changes) { tabChangesFocus_ = changes; }
    bool tabChangesFocus() const { return tabChangesFocus_; }

    // Typing replaces the character after the caret (never a field or a paragraph's end).
    void setOverwriteMode(bool overwrite);
    bool overwriteMode() const { return overwrite_; }

    // Opening the header or footer creates it; the main text's caret is kept for the return.
    // The normal view edits only the main text.
    void setEditPart(EditPart part);
    EditPart editPart() const { return part_; }
    // The main document, or the header or footer being edited.
    QTextDocument* editedDocument() const;

    // A cursor in the edited document.
    QTextCursor textCursor() const { return cursor_; }
    void setTextCursor(const QTextCursor& cursor);

    int pageCount() const;
    // The caret's page (from 1), line on that page (from 1) and column (from 1). In a header
    // or footer: the page it was opened on, and the line within it.
    int cursorPage() const;
    int cursorLine() const;
    int cursorColumn() const;

    // The clipboard carries the selection as RTF too, so fields survive cut and paste.
    bool canCopy() const { return cursor_.hasSelection(); }
    bool canPaste() const;
    void cut();
    void copy();
    // Refused, changing nothing and telling the user why, when it holds more than a file may
    // (DocumentFiles).
    FileResult paste();
    void undo();
    void redo();

    // Where page `index` (0-based) is drawn in viewport coordinates.
    QRect pageRect(int index) const;

signals:
    void cursorPositionChanged();
    void zoomChanged(int percent);
    void editPartChanged(tavrin::PagedView::EditPart part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pagePixels() const;
    int gap() const;
    void updateScrollBars();
    struct Hit {
        int page = 0;
        QPointF inPage;   // twips from the page's top-left corner
    };
    Hit hitAt(const QPoint& viewportPoint) const;
    int positionAt(const QPoint& viewportPoint) const;
    // The part under a point while a header or footer is edited; Body elsewhere.
    EditPart partAt(const Hit& hit) const;
    int partPositionAt(const Hit& hit) const;
    void typeText(const QString& text);
    // Tab in a table: the caret goes to the start of the next (or previous) cell.
    bool moveToCell(bool next);
    void moveCursor(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode);
    void cursorChanged();
    void documentChanged();

    QPointer<QTextDocument> doc_;
    QTextCursor cursor_;
    int zoom_ = 100;
    ViewMode mode_ = ViewMode::CentredPageLayout;
    bool controlCharacters_ = false;
    bool gridLines_ = false;
    bool overwrite_ = false;
    bool tabChangesFocus_ = false;
    EditPart part_ = EditPart::Body;
    QTextCursor bodyCursor_;    // the main text's caret while a part is edited
    int partPage_ = 0;
};

} // namespace tavrin
