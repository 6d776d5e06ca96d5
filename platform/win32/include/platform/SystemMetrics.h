// System metrics: the platform's GetSystemMetrics and SM_ values.
#pragma once

#include "platform/SystemTypes.h"
