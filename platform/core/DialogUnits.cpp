/*
 * Integer arithmetic that turns a template's dialog units into pixels.
 */
#include "DialogUnits.h"

namespace platform::core {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Widened before multiplying, so the product of two ints cannot overflow.
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    // Division truncates, so half the divisor is first added away from zero: 7 * 6 / 4 is (42 + 2)
    // / 4 = 11, and -7 * 6 / 4 is -11.
    const long long rounded =
        ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    return static_cast<int>(rounded);
}

DialogBaseUnits BaseUnitsFromFont(int lettersWidth, int lineHeight) {
    return DialogBaseUnits{(lettersWidth / 26 + 1) / 2, lineHeight};
}

RECT DialogUnitsToPixels(const RECT& dlu, DialogBaseUnits units) {
    return RECT{MulDiv(dlu.left, units.x, 4), MulDiv(dlu.top, units.y, 8),
                MulDiv(dlu.right, units.x, 4), MulDiv(dlu.bottom, units.y, 8)};
}

} // namespace platform::core
