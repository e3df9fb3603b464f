/*
 * Works out where the print preview's pages and scroll bars go, changing a PreviewState in place.
 * layOutPreview derives the page area from the window's size and then hands over to the fitted
 * two-page, fitted one-page or zoomed layout. At the fitting zoom the layout computes the page
 * size itself; above it, setZoomLevel must set the size and scroll ranges first. Clicks change the
 * zoom and then scroll to the clicked point.
 */
#include "PreviewLayout.h"

#include <QtGlobal>
#include <algorithm>

namespace tavrin {

namespace {

int rounded(double v) { return qRound(v); }

// Tries the full width first and falls back to the full height when the pages come out too tall.
// With an area of 20400 by 15300 and a 12240 by 15840 page, w is 10000 and h 12941, which fits
// under 15000, so page 2 starts at 10200.
void layOutTwoPages(PreviewState& s)
{
    const PreviewRect& area = s.pageArea;
    int w = rounded((area.width - 400) / 2.0);
    int h = rounded(double(w) * s.pageHeight / s.pageWidth);
    if (area.height - 300 >= h) {
        s.page1.left = 100;
        s.page2.left = w + 200;
        s.page1.top = s.page2.top = rounded((area.height - h) / 2.0);
    } else {
        h = area.height - 300;
        w = rounded(double(h) * s.pageWidth / s.pageHeight);
        const double gap = (area.width - 2.0 * w) / 3.0;
        s.page1.left = rounded(gap);
        s.page2.left = rounded(gap * 2 + w);
        s.page1.top = s.page2.top = 100;
    }
    // An area too small for a page leaves the previous size standing.
    if (h > 0 && w > 0) {
        s.page1.width = s.page2.width = w;
        s.page1.height = s.page2.height = h;
    }
}

void layOutOnePage(PreviewState& s)
{
    const PreviewRect& area = s.pageArea;
    int h = area.height - 300;
    int w = rounded(double(h) * s.pageWidth / s.pageHeight);
    if (area.width - 300 >= w) {
        s.page1.top = 100;
        s.page1.left = rounded((area.width - w) / 2.0);
    } else {
        w = area.width - 300;
        h = rounded(double(w) * s.pageHeight / s.pageWidth);
        s.page1.top = rounded((area.height - h) / 2.0);
        s.page1.left = 100;
    }
    if (h > 0 && w > 0) {
        s.page1.width = w;
        s.page1.height = h;
    }
}

// The 200 is a margin of 100 at both ends. A page of 15840 in an area of 8020 gives a range of
// 8020, a large step of 4010 and a small step of 1604.
void setScrollRange(PreviewScroll& scroll, int pageLength, int areaLength)
{
    const int t = pageLength + 200 - areaLength;
    if (t <= 0)
        return;
    scroll.maximum = t;
    scroll.largeStep = rounded(double(areaLength) / (pageLength + 200) * t);
    scroll.smallStep = rounded(t * 0.2);
    scroll.position = std::min(scroll.position, t);
}

// Centred when the page fits, else placed by the scroll bar.
void placeAlong(PreviewScroll& scroll, int& pageStart, int offset)
{
    // Half the free space must be at least 100 to centre the page; otherwise position 0 shows the
    // 100 margin and position 300 puts the start at -200.
    if (offset > 99) {
        scroll.enabled = false;
        pageStart = offset;
    } else {
        scroll.enabled = true;
        pageStart = 100 - scroll.position;
    }
}

void layOutZoomed(PreviewState& s)
{
    PreviewRect& area = s.pageArea;
    setScrollRange(s.scrollV, s.page1.height, area.height);
    setScrollRange(s.scrollH, s.page1.width, area.width);
    if (area.width - s.scrollBarV.width > 0)
        area.width -= s.scrollBarV.width;
    if (area.height - s.scrollBarH.height > 0)
        area.height -= s.scrollBarH.height;
    placeAlong(s.scrollH, s.page1.left, rounded((area.width - s.page1.width) / 2.0));
    placeAlong(s.scrollV, s.page1.top, rounded((area.height - s.page1.height) / 2.0));
}

// Carries the click over as a fraction of the old page: x 3000 on a width of 6000 with a maximum
// of 4000 scrolls to 2000. A noted size of 0 is skipped, as it would divide by zero.
void scrollTo(PreviewState& s, int x, int y, int notedWidth, int notedHeight)
{
    if (notedWidth > 0)
        scrollHorizontally(s, rounded(double(x) / notedWidth * s.scrollH.maximum));
    if (notedHeight > 0)
        scrollVertically(s, rounded(double(y) / notedHeight * s.scrollV.maximum));
}

} // namespace

void layOutPreview(PreviewState& s)
{
    const int h0 = s.innerHeight - s.stripHeight;
    s.pageArea = {0, s.stripHeight, s.innerWidth, std::max(0, h0)};
    s.scrollBarV.left = s.innerWidth - s.scrollBarV.width;
    s.scrollBarV.top = s.stripHeight;
    s.scrollBarV.height = std::max(0, h0 - s.scrollBarH.height);
    s.scrollBarH.left = 0;
    s.scrollBarH.top = s.innerHeight - s.scrollBarH.height;
    s.scrollBarH.width = std::max(0, s.innerWidth - s.scrollBarV.width);
    // The fitted layouts divide by both page sizes.
    if (s.pageWidth <= 0 || s.pageHeight <= 0)
        return;
    if (s.zoomLevel == 0 && s.twoPages)
        layOutTwoPages(s);
    else if (s.zoomLevel == 0)
        layOutOnePage(s);
    else
        layOutZoomed(s);
}

bool setZoomLevel(PreviewState& s, int level)
{
    if (level < 0 || level > 2)
        return false;
    s.zoomLevel = level;
    if (level > 0) {
        const double scale = level == 1 ? 0.75 : 1.0;
        s.page1.width = rounded(s.pageWidth * scale);
        s.page1.height = rounded(s.pageHeight * scale);
        // A page smaller than the area needs no scrolling: the range stays at 0.
        s.scrollV.maximum = std::max(0, s.page1.height + 200 - s.pageArea.height);
        // Set before the layout because setScrollRange leaves the range alone when the page fits,
        // and an older, larger one would stay.
        s.scrollH.maximum = std::max(0, s.page1.width + 200 - s.pageArea.width);
        s.scrollV.position = std::min(s.scrollV.position, s.scrollV.maximum);
        s.scrollH.position = std::min(s.scrollH.position, s.scrollH.maximum);
    }
    layOutPreview(s);
    return true;
}

void toggleTwoPages(PreviewState& s)
{
    s.zoomLevel = 0;
    s.twoPages = !s.twoPages;
    layOutPreview(s);
}

PageControls pageControls(const PreviewState& s, int pageCount)
{
    PageControls c;
    c.next = s.currentPage < pageCount;
    c.previous = s.currentPage > 1;
    c.twoPages = s.zoomLevel == 0 && pageCount > 1;
    c.zoomIn = s.zoomLevel < 2;
    c.zoomOut = s.zoomLevel > 0;
    c.pageText = QStringLiteral("Page %1 of %2").arg(s.currentPage).arg(pageCount);
    return c;
}

// The smaller percentage wins so that both sides fit: a 12240 by 15840 page in 6120 by 6120 gives
// 50 and 39, hence 39.
int fitZoom(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 0;
    const int zh = rounded(pictureHeight * 100.0 / pageHeight);
    const int zw = rounded(pictureWidth * 100.0 / pageWidth);
    const int zoom = zh < zw ? zh : zw;
    return zoom < 10 ? 0 : zoom;
}

// A scroll bar that is off (the page fits and is centred) leaves the page where it is.
void scrollHorizontally(PreviewState& s, int position)
{
    // std::clamp needs a maximum of at least 0, which setZoomLevel and setScrollRange both keep.
    s.scrollH.position = std::clamp(position, 0, s.scrollH.maximum);
    if (s.scrollH.enabled)
        s.page1.left = 100 - s.scrollH.position;
}

void scrollVertically(PreviewState& s, int position)
{
    s.scrollV.position = std::clamp(position, 0, s.scrollV.maximum);
    if (s.scrollV.enabled)
        s.page1.top = 100 - s.scrollV.position;
}

bool clickLeftPage(PreviewState& s, int x, int y, bool modifier)
{
    // Noted before setZoomLevel overwrites them; scrollTo needs the size the click was made on.
    const int notedWidth = s.page1.width;
    const int notedHeight = s.page1.height;
    const int level = modifier ? s.zoomLevel - 1 : s.zoomLevel + 1;
    if (!setZoomLevel(s, level))
        return false;
    if (level > 0)
        scrollTo(s, x, y, notedWidth, notedHeight);
    return true;
}

bool clickRightPage(PreviewState& s, int x, int y, bool modifier, int pageCount)
{
    if (s.currentPage >= pageCount || modifier)
        return false;
    const int notedWidth = s.page1.width;
    const int notedHeight = s.page1.height;
    // The right page is the one after currentPage, and it becomes the single page shown once
    // zoomed.
    ++s.currentPage;
    setZoomLevel(s, s.zoomLevel + 1);
    scrollTo(s, x, y, notedWidth, notedHeight);
    return true;
}

} // namespace tavrin
