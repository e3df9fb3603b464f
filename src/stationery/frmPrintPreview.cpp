/*
 * Shows a private copy of a stationery document in a modal window and prints it. Every user action
 * follows one path: a handler changes the shared state_ through the PreviewLayout functions, then
 * applyLayout or refreshPages copies that state to the widgets, so the widgets never decide the
 * layout themselves. The state is kept in twips and turned into pixels only when geometry is set.
 * load must run before the window is shown, because it supplies the document and page size that
 * the layout and the page count work from.
 */
#include "frmPrintPreview.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "KitDocumentPrinting.h"
#include "MergeFields.h"
#include "PagePicture.h"
#include "PageRenderer.h"
#include "RichDocument.h"
#include "StationeryMerge.h"
#include "StationeryPaper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

namespace tavrin {

namespace {

// There are 1440 twips to an inch, so 15 twips to a pixel at 96 dpi: 300 twips give 20 pixels, 22
// give 1 and 23 give 2.
int px(int twips) { return qRound(twips / 15.0); }
// Position and size are rounded separately, so a right edge can differ by a pixel from the rounded
// sum: left 22 and width 22 give 1 + 1 = 2, while 44 twips alone would round to 3.
QRect px(const PreviewRect& r) { return QRect(px(r.left), px(r.top), px(r.width), px(r.height)); }

void applyScroll(QScrollBar* bar, const PreviewScroll& scroll)
{
    // The valueChanged handlers call applyLayout, which comes back here. Without the block,
    // setting the range or value would start that round again from inside itself.
    const QSignalBlocker block(bar);
    // The range goes in before the value, because a scroll bar clamps its value to the range it
    // has at that moment.
    bar->setRange(0, scroll.maximum);
    bar->setPageStep(std::max(1, scroll.largeStep));
    bar->setSingleStep(std::max(1, scroll.smallStep));
    bar->setValue(scroll.position);
    bar->setEnabled(scroll.enabled);
}

} // namespace

// The empty document is created in the initialiser list because buildWidgets hands its pointer to
// both page widgets.
frmPrintPreview::frmPrintPreview(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      doc_(RichDocument::create())
{
    setWindowTitle(QStringLiteral("Print Preview"));
    buildWidgets();
}

// Defined here, not in the header, because the unique_ptr needs the full QTextDocument type to
// delete it and the header only forward-declares it.
frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::buildWidgets()
{
    buttonStrip_ = new QWidget(this);
    auto* strip = new QHBoxLayout(buttonStrip_);
    auto button = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, buttonStrip_);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        strip->addWidget(b);
        return b;
    };
    printButton_ = button(QStringLiteral("&Print"), "printButton");
    nextButton_ = button(QStringLiteral("&Next"), "nextButton");
    previousButton_ = button(QStringLiteral("&Previous"), "previousButton");
    pagesButton_ = button(QStringLiteral("&Two Pages"), "pagesButton");
    zoomInButton_ = button(QStringLiteral("Zoom &In"), "zoomInButton");
    zoomOutButton_ = button(QStringLiteral("Zoom &Out"), "zoomOutButton");
    closeButton_ = button(QStringLiteral("&Close"), "closeButton");
    pageLabel_ = new QLabel(QStringLiteral("Page: x of n"), buttonStrip_);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    strip->addWidget(pageLabel_);
    strip->addStretch();

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    pageArea_->setAutoFillBackground(true);
    pageArea_->setBackgroundRole(QPalette::Dark);
    // Both pages are children of the page area, so their rectangles count from its top left corner
    // and whatever reaches past it is clipped.
    leftPage_ = new PagePicture(pageArea_);
    leftPage_->setObjectName(QStringLiteral("leftPage"));
    rightPage_ = new PagePicture(pageArea_);
    rightPage_->setObjectName(QStringLiteral("rightPage"));
    leftPage_->setDocument(doc_.get());
    rightPage_->setDocument(doc_.get());

    scrollH_ = new QScrollBar(Qt::Horizontal, this);
    scrollH_->setObjectName(QStringLiteral("scrollH"));
    scrollV_ = new QScrollBar(Qt::Vertical, this);
    scrollV_->setObjectName(QStringLiteral("scrollV"));
    // The bars' thickness comes from the widget style and enters the state in twips, since
    // applyLayout takes the bars' whole rectangles from the state.
    state_.scrollBarH.height = RichDocument::twips(scrollH_->sizeHint().height());
    state_.scrollBarV.width = RichDocument::twips(scrollV_->sizeHint().width());

    connect(printButton_, &QPushButton::clicked, this, &frmPrintPreview::printDocument);
    connect(nextButton_, &QPushButton::clicked, this, [this] { goToPage(state_.currentPage + 1); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { goToPage(state_.currentPage - 1); });
    connect(pagesButton_, &QPushButton::clicked, this, &frmPrintPreview::switchTwoPages);
    connect(zoomInButton_, &QPushButton::clicked, this, [this] { zoomTo(state_.zoomLevel + 1); });
    connect(zoomOutButton_, &QPushButton::clicked, this, [this] { zoomTo(state_.zoomLevel - 1); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(leftPage_, &PagePicture::leftClicked, this, &frmPrintPreview::leftPageClicked);
    connect(rightPage_, &PagePicture::leftClicked, this, &frmPrintPreview::rightPageClicked);
    // Only a move by the user arrives here, as applyScroll blocks the signal for its own changes.
    // The state takes the new value first, and applyLayout then moves the pages to match.
    connect(scrollH_, &QScrollBar::valueChanged, this, [this](int v) {
        scrollHorizontally(state_, v);
        applyLayout();
    });
    connect(scrollV_, &QScrollBar::valueChanged, this, [this](int v) {
        scrollVertically(state_, v);
        applyLayout();
    });
}

void frmPrintPreview::ShowPreview(const QTextDocument& doc, long stationeryId, bool mailMerge, QWidget* owner)
{
    frmPrintPreview preview(owner);
    if (!preview.load(doc, stationeryId, mailMerge))
        return;
    // Maximising resizes the window, and resizeEvent then lays the pages out again for the final
    // size; the layout made in load used the size before showing.
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

bool frmPrintPreview::load(const QTextDocument& doc, long stationeryId, bool mailMerge)
{
    stationeryId_ = stationeryId;
    // The clone comes before the merge, so the merge writes into the copy.
    doc_ = RichDocument::clone(doc);
    if (mailMerge) {
        const QString folder = AppContext::current().AppDataPath();
        CDBConnection cnn(folder);
        // Declined is the one outcome that stops the preview; any other goes on to show the
        // document.
        if (StationeryMerge::run(*doc_, cnn, stationeryId, folder) == StationeryMerge::Outcome::Declined)
            return false;
    }
    leftPage_->setDocument(doc_.get());
    rightPage_->setDocument(doc_.get());
    // Read from the copy after the merge, so the layout works with the page size of the document
    // that is shown.
    const PageSetup page = RichDocument::pageSetup(*doc_);
    state_.pageWidth = page.width;
    state_.pageHeight = page.height;
    state_.currentPage = 1;
    state_.zoomLevel = 0;
    state_.twoPages = false;
    pagesButton_->setText(QStringLiteral("&Two Pages"));
    updatePageControls();
    relayOut();
    return true;
}

int frmPrintPreview::FindField(const QString& name) const { return MergeFields::findField(*doc_, name); }

int frmPrintPreview::pageCount() const { return PageRenderer::pageCount(*doc_); }

// Asks for the page count afresh each time, as the state doesn't hold it. Call it after any change
// of page, zoom or two-page mode, or the buttons and label keep showing the old state.
void frmPrintPreview::updatePageControls()
{
    const PageControls c = pageControls(state_, pageCount());
    nextButton_->setEnabled(c.next);
    previousButton_->setEnabled(c.previous);
    pagesButton_->setEnabled(c.twoPages);
    zoomInButton_->setEnabled(c.zoomIn);
    zoomOutButton_->setEnabled(c.zoomOut);
    pageLabel_->setText(c.pageText);
}

void frmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    relayOut();
}

// Feeds the window and strip sizes into the state, recomputes all rectangles and applies them. It
// is needed when the window size or page size changes; other handlers change the state themselves
// and go straight to applyLayout.
void frmPrintPreview::relayOut()
{
    const int stripHeight = buttonStrip_->sizeHint().height();
    buttonStrip_->setGeometry(0, 0, width(), stripHeight);
    state_.innerWidth = RichDocument::twips(width());
    state_.innerHeight = RichDocument::twips(height());
    state_.stripHeight = RichDocument::twips(stripHeight);
    layOutPreview(state_);
    applyLayout();
}

// Copies the state to the widgets and computes nothing, so state_ must be fully laid out before
// the call.
void frmPrintPreview::applyLayout()
{
    pageArea_->setGeometry(px(state_.pageArea));
    leftPage_->setGeometry(px(state_.page1));
    rightPage_->setGeometry(px(state_.page2));
    rightPage_->setVisible(state_.page2Shown());
    scrollH_->setGeometry(px(state_.scrollBarH));
    scrollV_->setGeometry(px(state_.scrollBarV));
    scrollH_->setVisible(state_.scrollBarsShown());
    scrollV_->setVisible(state_.scrollBarsShown());
    // The bars and the page area are siblings in the dialog; raising the bars keeps them on top
    // where the rectangles overlap.
    scrollH_->raise();
    scrollV_->raise();
    applyScroll(scrollH_, state_.scrollH);
    applyScroll(scrollV_, state_.scrollV);
    refreshPages();
}

// currentPage counts from 1 and the page index from 0: with currentPage 3 the left picture gets
// index 2, which is page 3, and the right one index 3, which is page 4.
void frmPrintPreview::refreshPages()
{
    leftPage_->setPageIndex(state_.currentPage - 1);
    rightPage_->setPageIndex(state_.currentPage);
}

// Ignores a page outside 1 to pageCount(), so the button handlers can pass currentPage plus or
// minus 1 unchecked. Rectangles don't depend on the page number here, so only the page indexes are
// refreshed.
void frmPrintPreview::goToPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    state_.currentPage = page;
    updatePageControls();
    refreshPages();
}

// When setZoomLevel returns false nothing is redrawn, so the buttons can ask for one level up or
// down without checking the limits.
void frmPrintPreview::zoomTo(int level)
{
    if (!setZoomLevel(state_, level))
        return;
    updatePageControls();
    applyLayout();
}

// The caption names what the next click brings: "One Page" while two are shown, and the reverse.
void frmPrintPreview::switchTwoPages()
{
    toggleTwoPages(state_);
    pagesButton_->setText(state_.twoPages ? QStringLiteral("One Page") : QStringLiteral("Two Pages"));
    updatePageControls();
    applyLayout();
}

// Shift, Ctrl and Alt are folded into one flag, so clickLeftPage can't tell them apart. A false
// result means there is nothing to redraw.
void frmPrintPreview::leftPageClicked(int x, int y, Qt::KeyboardModifiers modifiers)
{
    const bool modifier = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!clickLeftPage(state_, x, y, modifier))
        return;
    updatePageControls();
    applyLayout();
}

// Works like leftPageClicked, but clickRightPage also needs the page count.
void frmPrintPreview::rightPageClicked(int x, int y, Qt::KeyboardModifiers modifiers)
{
    const bool modifier = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!clickRightPage(state_, x, y, modifier, pageCount()))
        return;
    updatePageControls();
    applyLayout();
}

// Prints the copy held in doc_, so a merged preview is printed as merged, without a second merge.
// The inner block closes the database connection before the print dialog opens.
void frmPrintPreview::printDocument()
{
    CDocument paper;
    QString title;
    {
        CDBConnection cnn(AppContext::current().AppDataPath());
        loadStationeryPaper(cnn, stationeryId_, paper);
        title = stationeryJobTitle(cnn, stationeryId_);
    }
    KitDocumentPrinting::printWithDialog(*doc_, paper, title);
    refreshPages();
}

} // namespace tavrin
