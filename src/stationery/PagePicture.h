#pragma once
#include <QWidget>

class QTextDocument;

namespace tavrin {

// One page of the print preview, drawn at the zoom that fits the picture; a page beyond
// the end leaves it blank. Reports left clicks released on it in twips within the page.
class PagePicture : public QWidget {
    Q_OBJECT
public:
    explicit PagePicture(QWidget* parent = nullptr);

    void setDocument(const QTextDocument* doc) { doc_ = doc; update(); }
    void setPageIndex(int index) { pageIndex_ = index; update(); }
    int pageIndex() const { return pageIndex_; }
    // The fitting zoom in percent; 0 when the picture is too small to draw.
    int zoom() const;

signals:
    void leftClicked(int xTwips, int yTwips, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QTextDocument* doc_ = nullptr;
    int pageIndex_ = 0;
};

} // namespace tavrin
