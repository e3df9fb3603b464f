#include "OffscreenScreens.h"

// The program on the wider displays people use beside the laptop's: 1366 x 768 and 1920 x 1080,
// each less the desktop's 30-px panel, side by side.
int main(int argc, char** argv)
{
    return tavrin::test::runTestsOnScreens(
        argc, argv,
        R"({"name": "1366", "x": 0, "y": 0, "width": 1366, "height": 738, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
        R"({"name": "1920", "x": 1366, "y": 0, "width": 1920, "height": 1050, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
}
