// CPaintDC: painting of a window's client area. Painting begins when it is
// made and ends when it is destroyed. Made inside WM_PAINT it draws into the
// paint the window is doing; made elsewhere it paints the window directly.
#pragma once

#include "platform/DC.h"

class CWnd;

class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

  private:
    CWnd* m_pWnd;
};
