#include "OffscreenScreens.h"

// The program on the smallest display it is used on: what a 1024 x 768 desktop leaves a maximised
// window below its 30-px panel and the window's 30-px title bar, as one offscreen screen.
int main(int argc, char** argv)
{
    return tavrin::test::runTestsOnScreens(argc, argv, R"({"name": "small", "x": 0, "y": 0, "width": 1024, "height": 708,)"
                                                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
}
