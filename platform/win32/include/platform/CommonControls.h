// Registration of the common-control classes: the platform's
// InitCommonControlsEx and ICC_ values.
#pragma once

#include "platform/SystemTypes.h"

#include <commctrl.h>
