// The platform's conversion of dialog units, as every backend that lays
// dialogs out itself uses it.
#include "DialogUnits.h"

#include <gtest/gtest.h>

namespace {

using platform::core::DialogBaseUnits;
using platform::core::DialogUnitsToPixels;
using platform::core::MulDiv;

// Horizontal edges scale by the first base unit over 4, vertical ones by the second over 8: 285 *
// 6 / 4 = 427.5 gives 428. Edges are converted, not sizes: 19 and 142 at 7 become 33 and 249, 216
// apart, though a width of 123 would give 215.
TEST(DialogUnits, ConvertsWithRounding) {
    struct Case {
        RECT dlu;
        DialogBaseUnits units;
        RECT pixels;
    } cases[] = {
        {{0, 0, 342, 264}, {6, 12}, {0, 0, 513, 396}},
        {{285, 7, 335, 23}, {6, 12}, {428, 11, 503, 35}},
        {{19, 16, 142, 89}, {7, 13}, {33, 26, 249, 145}},
        {{11, 17, 31, 37}, {6, 12}, {17, 26, 47, 56}},
        {{1, 1, 3, 3}, {5, 11}, {1, 1, 4, 4}},
    };
    for (const Case& c : cases) {
        const RECT r = DialogUnitsToPixels(c.dlu, c.units);
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
}

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 3, 2), 8);
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    EXPECT_EQ(MulDiv(7, 1, 4), 2);
    // A zero divisor gives -1, as in Win32.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

} // namespace
