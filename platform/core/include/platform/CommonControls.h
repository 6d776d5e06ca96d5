// Registration of the common-control classes. The backend's controls need
// no registration; the call is kept for the start-up sequence and reports
// success for a well-formed record.
#pragma once

#include "platform/Types.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize = 0;
    DWORD dwICC = 0;
};

inline constexpr DWORD ICC_WIN95_CLASSES = 0xFF;

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
