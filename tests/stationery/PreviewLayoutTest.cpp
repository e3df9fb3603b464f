/*
 * Checks the geometry and the page controls of the print preview by calling free functions on a
 * plain PreviewState, with no window involved. A layout test gives the state a window size, lays
 * it out, then zooms, scrolls or clicks, and reads the new rectangles and scroll ranges from the
 * same state. Zoom level 0 fits the page, 1 shows it at 75 percent and 2 at full size. The
 * expected numbers rest on a page of 12240 by 15840 with 100 kept free around it when scrolled.
 */
#include "PreviewLayout.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace tavrin;

namespace tavrin {
// GoogleTest finds this by argument-dependent lookup, so it stands in the namespace of PreviewRect
// and not in the unnamed one below.
inline void PrintTo(const PreviewRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
} // namespace tavrin

namespace {

constexpr int kStrip = 600;
constexpr int kBar = 255;

// Sets only the window, the strip and the thickness of the bars. The rest keeps its defaults,
// which give one page at zoom level 0.
PreviewState windowOf(int width, int height)
{
    PreviewState s;
    s.innerWidth = width;
    s.innerHeight = height;
    s.stripHeight = kStrip;
    s.scrollBarH.height = kBar;
    s.scrollBarV.width = kBar;
    return s;
}

struct LayoutCase {
    const char* name;
    int width;
    int height;
    bool twoPages;
    PreviewRect page1;
    // Left empty and not compared in the cases with one page.
    PreviewRect page2;
};

class FitLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FitLayout, PlacesThePages)
{
    const LayoutCase& c = GetParam();
    PreviewState s = windowOf(c.width, c.height);
    s.twoPages = c.twoPages;
    layOutPreview(s);
    EXPECT_EQ(s.pageArea, (PreviewRect{0, kStrip, c.width, c.height - kStrip}));
    EXPECT_EQ(s.page1, c.page1);
    if (c.twoPages)
        EXPECT_EQ(s.page2, c.page2);
    // The bars are given their places even at fit zoom. Each stops kBar short of the corner where
    // they would meet.
    EXPECT_EQ(s.scrollBarV, (PreviewRect{c.width - kBar, kStrip, kBar, c.height - kStrip - kBar}));
    EXPECT_EQ(s.scrollBarH, (PreviewRect{0, c.height - kBar, c.width - kBar, kBar}));
}

// In OnePageTall the area below the strip is 11400 high; less 300 that is 11100, and 11100 * 12240
// / 15840 gives the width 8577. The left edge is (15000 - 8577) / 2, rounded up to 3212. In
// TwoPagesWide the spare 30000 - 2 * 8577 = 12846 makes three gaps of 4282, so page 2 starts at
// 4282 + 8577 + 4282 = 17141.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitLayout,
    ::testing::Values(
        // One page limited by the height, centred across.
        LayoutCase{"OnePageTall", 15000, 12000, false, {3212, 100, 8577, 11100}, {}},
        // One page limited by the width, centred down.
        LayoutCase{"OnePageNarrow", 6000, 12000, false, {100, 2012, 5700, 7376}, {}},
        // Two pages limited by the width, centred down.
        LayoutCase{"TwoPagesNarrow", 16000, 20000, true, {100, 4653, 7800, 10094}, {8000, 4653, 7800, 10094}},
        // Two pages limited by the height, the spare width shared in three.
        LayoutCase{"TwoPagesWide", 30000, 12000, true, {4282, 100, 8577, 11100}, {17141, 100, 8577, 11100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewLayout, SizesThatWouldBeNegativeAreNotApplied)
{
    PreviewState s = windowOf(15000, 12000);
    layOutPreview(s);
    const PreviewRect fitted = s.page1;
    s.innerHeight = 500;   // shorter than the button strip
    s.innerWidth = 200;
    layOutPreview(s);
    // 500 - 600 and 200 - 255 are both negative, so the area and the bars end at 0, while the page
    // keeps the size it was last fitted to.
    EXPECT_EQ(s.pageArea.height, 0);
    EXPECT_EQ(s.scrollBarV.height, 0);
    EXPECT_EQ(s.scrollBarH.width, 0);
    EXPECT_EQ(s.page1.width, fitted.width);
    EXPECT_EQ(s.page1.height, fitted.height);
}

TEST(PreviewLayout, ZoomedToFullSizeScrollsDownAndCentresAcross)
{
    PreviewState s = windowOf(15000, 12000);
    layOutPreview(s);
    ASSERT_TRUE(setZoomLevel(s, 2));
    EXPECT_EQ(s.page1.width, 12240);
    EXPECT_EQ(s.page1.height, 15840);
    // 15840 plus 100 at each end, less the 11400 in view, is 4640. The small step is a fifth of
    // that, and the large step its visible share, 4640 * 11400 / 16040. The range is taken before
    // the bars claim their room.
    EXPECT_EQ(s.scrollV.maximum, 4640);
    EXPECT_EQ(s.scrollV.largeStep, 3298);
    EXPECT_EQ(s.scrollV.smallStep, 928);
    EXPECT_TRUE(s.scrollV.enabled);
    EXPECT_EQ(s.scrollH.maximum, 0);
    EXPECT_FALSE(s.scrollH.enabled);
    // The page area gives up the scroll bars' room.
    EXPECT_EQ(s.pageArea, (PreviewRect{0, kStrip, 15000 - kBar, 11400 - kBar}));
    // Centred in the narrowed area: (14745 - 12240) / 2 is 1252.5, rounded up.
    EXPECT_EQ(s.page1.left, 1253);
    EXPECT_EQ(s.page1.top, 100);
    scrollVertically(s, 1000);
    EXPECT_EQ(s.page1.top, -900);
    EXPECT_TRUE(s.scrollBarsShown());
}

TEST(PreviewLayout, ZoomedInBothDirectionsScrollsBoth)
{
    PreviewState s = windowOf(9000, 8000);
    layOutPreview(s);
    ASSERT_TRUE(setZoomLevel(s, 1));
    EXPECT_EQ(s.page1.width, 9180);
    EXPECT_EQ(s.page1.height, 11880);
    EXPECT_EQ(s.scrollH.maximum, 9180 + 200 - 9000);
    EXPECT_EQ(s.scrollV.maximum, 11880 + 200 - 7400);
    EXPECT_TRUE(s.scrollH.enabled);
    EXPECT_EQ(s.page1.left, 100);
    // 380 is the whole range here, so the left edge goes from 100 to -280.
    scrollHorizontally(s, 380);
    EXPECT_EQ(s.page1.left, -280);
    scrollHorizontally(s, 5000);   // beyond the end stops at it
    EXPECT_EQ(s.scrollH.position, 380);
}

TEST(PreviewLayout, ZoomLevelOutsideTheRangeIsIgnored)
{
    PreviewState s = windowOf(15000, 12000);
    layOutPreview(s);
    EXPECT_FALSE(setZoomLevel(s, 3));
    EXPECT_FALSE(setZoomLevel(s, -1));
    EXPECT_EQ(s.zoomLevel, 0);
}

struct ControlsCase {
    const char* name;
    int zoomLevel;
    int currentPage;
    int pageCount;
    // In the rows below, the flags follow in turn: a later page exists, an earlier page exists,
    // the view is at fit with several pages, the zoom can go up, the zoom can go down.
    PageControls expected;
};

class Controls : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(Controls, FollowPageAndZoom)
{
    PreviewState s = windowOf(15000, 12000);
    s.zoomLevel = GetParam().zoomLevel;
    s.currentPage = GetParam().currentPage;
    EXPECT_EQ(pageControls(s, GetParam().pageCount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, Controls,
    ::testing::Values(ControlsCase{"FirstOfThreeAtFit", 0, 1, 3, {true, false, true, true, false, "Page 1 of 3"}},
                      ControlsCase{"LastOfThree", 0, 3, 3, {false, true, true, true, false, "Page 3 of 3"}},
                      ControlsCase{"MiddleAt75", 1, 2, 3, {true, true, false, true, true, "Page 2 of 3"}},
                      ControlsCase{"FullSize", 2, 2, 5, {true, true, false, false, true, "Page 2 of 5"}},
                      ControlsCase{"OnePage", 0, 1, 1, {false, false, false, true, false, "Page 1 of 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewLayout, FitZoomIsTheSmallerRatioAndNothingBelowTen)
{
    // Width gives 50 percent and height 100, so 50 wins. Further down, 1100 / 12240 is just under
    // 9 percent and becomes 0, and a page without size gives 0 as well.
    EXPECT_EQ(fitZoom(6120, 15840, 12240, 15840), 50);
    EXPECT_EQ(fitZoom(12240, 7920, 12240, 15840), 50);
    EXPECT_EQ(fitZoom(1224, 1584, 12240, 15840), 10);
    EXPECT_EQ(fitZoom(1100, 1584, 12240, 15840), 0);
    EXPECT_EQ(fitZoom(1000, 1000, 0, 0), 0);
}

TEST(PreviewClicks, LeftPageZoomsInToTheClickedSpot)
{
    PreviewState s = windowOf(15000, 12000);
    layOutPreview(s);   // page 8577 x 11100
    // The spot is measured from the page's own corner, so 11100 is its bottom edge. At 75 percent
    // the page is 11880 high, which leaves a range of 680 and puts its top at -580.
    ASSERT_TRUE(clickLeftPage(s, 4000, 11100, false));
    EXPECT_EQ(s.zoomLevel, 1);
    // The bottom of the page was clicked: scrolled to the end.
    EXPECT_EQ(s.scrollV.position, s.scrollV.maximum);
    EXPECT_EQ(s.page1.top, 100 - s.scrollV.maximum);
    ASSERT_TRUE(clickLeftPage(s, 0, 0, false));
    EXPECT_EQ(s.zoomLevel, 2);
    EXPECT_EQ(s.scrollV.position, 0);
}

TEST(PreviewClicks, LeftPageAtFullSizeDoesNothingWithoutModifier)
{
    PreviewState s = windowOf(15000, 12000);
    layOutPreview(s);
    setZoomLevel(s, 2);
    const PreviewState before = s;
    EXPECT_FALSE(clickLeftPage(s, 100, 100, false));
    EXPECT_EQ(s.zoomLevel, 2);
    EXPECT_EQ(s.page1, before.page1);
    // The last argument is the modifier, which turns the click into a step back out.
    EXPECT_TRUE(clickLeftPage(s, 100, 100, true));
    EXPECT_EQ(s.zoomLevel, 1);
}

TEST(PreviewClicks, LeftPageWithModifierAtFitDoesNothing)
{
    PreviewState s = windowOf(15000, 12000);
    layOutPreview(s);
    EXPECT_FALSE(clickLeftPage(s, 100, 100, true));
    EXPECT_EQ(s.zoomLevel, 0);
}

TEST(PreviewClicks, RightPageShowsTheNextPageZoomed)
{
    PreviewState s = windowOf(30000, 12000);
    toggleTwoPages(s);
    ASSERT_TRUE(s.page2Shown());
    // Refused because of the modifier. It must also leave the page alone, or the next click would
    // end on page 3 instead of 2.
    EXPECT_FALSE(clickRightPage(s, 10, 10, true, 3));
    ASSERT_TRUE(clickRightPage(s, 10, 10, false, 3));
    EXPECT_EQ(s.currentPage, 2);
    EXPECT_EQ(s.zoomLevel, 1);
    EXPECT_FALSE(s.page2Shown());
}

TEST(PreviewClicks, RightPageAtTheLastPageDoesNothing)
{
    PreviewState s = windowOf(30000, 12000);
    toggleTwoPages(s);
    // The right page would be number 4 of 3, so the click is refused and neither page nor zoom
    // moves.
    s.currentPage = 3;
    EXPECT_FALSE(clickRightPage(s, 10, 10, false, 3));
    EXPECT_EQ(s.currentPage, 3);
    EXPECT_EQ(s.zoomLevel, 0);
}

} // namespace
