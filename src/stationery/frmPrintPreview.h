#pragma once
#include "PreviewLayout.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QScrollBar;
class QTextDocument;

namespace tavrin {

class PagePicture;

// "Print Preview" of one stationery document: merges the item's marked recipients into a
// copy of it, pages through the result at the fitting zoom, 75 % or 100 %, one or two pages
// side by side, and prints chosen pages and copies. The caller's document is never changed.
class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget* owner = nullptr);
    ~frmPrintPreview() override;

    // Previews `doc` (merged first when `mailMerge`) modally; returns when the window closes,
    // or at once when the user declines to print without recipients.
    static void ShowPreview(const QTextDocument& doc, long stationeryId, bool mailMerge, QWidget* owner = nullptr);

    // Takes a copy of `doc` and merges it when asked; false when the user declined.
    bool load(const QTextDocument& doc, long stationeryId, bool mailMerge);

    const QTextDocument& document() const { return *doc_; }
    const PreviewState& state() const { return state_; }
    int pageCount() const;
    // The id of the last field of the previewed document whose data is `name`; 0 when none.
    int FindField(const QString& name) const;

public slots:
    void printDocument();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    void updatePageControls();
    void applyLayout();
    void relayOut();
    void refreshPages();
    void goToPage(int page);
    void zoomTo(int level);
    void switchTwoPages();
    void leftPageClicked(int x, int y, Qt::KeyboardModifiers modifiers);
    void rightPageClicked(int x, int y, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<QTextDocument> doc_;
    PreviewState state_;
    long stationeryId_ = 0;

    QWidget* buttonStrip_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* pagesButton_ = nullptr;
    QPushButton* zoomInButton_ = nullptr;
    QPushButton* zoomOutButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QWidget* pageArea_ = nullptr;
    PagePicture* leftPage_ = nullptr;
    PagePicture* rightPage_ = nullptr;
    QScrollBar* scrollH_ = nullptr;
    QScrollBar* scrollV_ = nullptr;
};

} // namespace tavrin
