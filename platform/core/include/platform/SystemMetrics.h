// System metrics: the standard icon sizes.
#pragma once

#include "platform/Types.h"

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;

// The metric's value in pixels; 0 for a metric the layer does not know.
int GetSystemMetrics(int nIndex);
