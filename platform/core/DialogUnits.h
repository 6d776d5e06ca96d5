// Dialog units to pixels, as the platform converts them: the base units are
// the dialog font's average character width (over the 52 letters A-Z a-z,
// rounded: (width / 26 + 1) / 2) and its line height; x = dlu * baseX / 4,
// y = dlu * baseY / 8, rounded.
#pragma once

#include "platform/Types.h"

namespace platform::core {

struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// Rounded a * b / c, as the platform's MulDiv; -1 when c is 0.
int MulDiv(int a, int b, int c);

// The base units of a font whose 52 letters A-Z a-z measure `lettersWidth`
// pixels together and whose lines are `lineHeight` pixels apart.
DialogBaseUnits BaseUnitsFromFont(int lettersWidth, int lineHeight);

RECT DialogUnitsToPixels(const RECT& dlu, DialogBaseUnits units);

} // namespace platform::core
