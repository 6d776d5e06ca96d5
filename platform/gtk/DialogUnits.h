// Dialog units to pixels, as the platform converts them: the base units are
// the dialog font's average character width (over the 52 letters A-Z a-z)
// and its height; x = dlu * baseX / 4, y = dlu * baseY / 8, rounded.
#pragma once

#include "platform/Types.h"

#include <string>

namespace platform::backend {

struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// Rounded a * b / c, as the platform's MulDiv.
int MulDiv(int a, int b, int c);

RECT DialogUnitsToPixels(const RECT& dlu, DialogBaseUnits units);

// The base units of `typeface` at `pointSize` (0 weight means normal),
// measured with the screen's font settings. Needs the toolkit.
DialogBaseUnits MeasureDialogBaseUnits(const std::wstring& typeface, int pointSize, int weight,
                                       bool italic);

} // namespace platform::backend
