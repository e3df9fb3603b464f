#pragma once
#include <QString>

namespace tavrin {

// The print preview's geometry and zoom rules as plain functions of sizes, so they can be
// checked without a window. Every length is twips.
struct PreviewRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PreviewRect&) const = default;
};

struct PreviewScroll {
    int maximum = 0;
    int largeStep = 1;
    int smallStep = 1;
    int position = 0;
    bool enabled = true;
    bool operator==(const PreviewScroll&) const = default;
};

struct PreviewState {
    // Inputs: the window's inner size, the button strip's height, the page size.
    int innerWidth = 0;
    int innerHeight = 0;
    int stripHeight = 0;
    int pageWidth = 12240;
    int pageHeight = 15840;

    int zoomLevel = 0;        // 0 fit, 1 = 75 %, 2 = 100 %
    bool twoPages = false;
    int currentPage = 1;

    // The page area and what lies in it (pages relative to the page area).
    PreviewRect pageArea;
    PreviewRect page1;
    PreviewRect page2;
    PreviewRect scrollBarH;   // height fixed by the widget
    PreviewRect scrollBarV;   // width fixed by the widget
    PreviewScroll scrollH;
    PreviewScroll scrollV;

    bool scrollBarsShown() const { return zoomLevel > 0; }
    bool page2Shown() const { return zoomLevel == 0 && twoPages; }
};

struct PageControls {
    bool next = false;
    bool previous = false;
    bool twoPages = false;
    bool zoomIn = false;
    bool zoomOut = false;
    QString pageText;
    bool operator==(const PageControls&) const = default;
};

// Places the page area, the scroll bars and the page pictures for the window's size.
void layOutPreview(PreviewState& s);
// Moves to zoom level 0 to 2 (others are ignored, answering false) and lays out again.
bool setZoomLevel(PreviewState& s, int level);
// Turns the two-page view on or off (back at the fitting zoom) and lays out again.
void toggleTwoPages(PreviewState& s);
PageControls pageControls(const PreviewState& s, int pageCount);
// The zoom that fits a page into a picture, in percent; 0 when below 10 (nothing drawn).
int fitZoom(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight);

// A scroll bar moved: the page follows it.
void scrollHorizontally(PreviewState& s, int position);
void scrollVertically(PreviewState& s, int position);

// A left click released on a page at (x, y) within it; `modifier` is Shift, Ctrl or Alt held.
// Answers whether anything changed.
bool clickLeftPage(PreviewState& s, int x, int y, bool modifier);
bool clickRightPage(PreviewState& s, int x, int y, bool modifier, int pageCount);

} // namespace tavrin
