// CDC: a device context: the target that painting draws into.
#pragma once

#include "platform/Types.h"

class CDC {
  public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    HDC GetSafeHdc() const { return m_hDC; }
    // Draws `hIcon` at the standard icon size with its top-left corner at
    // (x, y); FALSE without a context or an icon.
    BOOL DrawIcon(int x, int y, HICON hIcon);

    HDC m_hDC = nullptr;
};
