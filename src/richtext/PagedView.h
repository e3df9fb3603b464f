#pragma once
#include <QAbstractScrollArea>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

namespace tavrin {

// Shows a kit document as pages at a zoom and lets the user type into it. Fields are atomic:
// the caret never stops inside one, and Backspace or Delete next to one removes it whole.
class PagedView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ViewMode { Normal = 0, PageLayout = 1, CentredPageLayout = 2 };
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

    QTextCursor textCursor() const { return cursor_; }
    void setTextCursor(const QTextCursor& cursor);

    int pageCount() const;
    // The caret's page (from 1), line on that page (from 1) and column (from 1).
    int cursorPage() const;
    int cursorLine() const;
    int cursorColumn() const;

    // The clipboard carries the selection as RTF too, so fields survive cut and paste.
    bool canCopy() const { return cursor_.hasSelection(); }
    bool canPaste() const;
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();

    // Where page `index` (0-based) is drawn in viewport coordinates.
    QRect pageRect(int index) const;

signals:
    void cursorPositionChanged();
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pagePixels() const;
    int gap() const;
    void updateScrollBars();
    int positionAt(const QPoint& viewportPoint) const;
    void moveCursor(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode);
    void cursorChanged();
    void documentChanged();

    QPointer<QTextDocument> doc_;
    QTextCursor cursor_;
    int zoom_ = 100;
    ViewMode mode_ = ViewMode::CentredPageLayout;
    bool controlCharacters_ = false;
    bool gridLines_ = false;
};

} // namespace tavrin
