/*
 * Begins painting in the constructor and ends it in the destructor, through the window's record.
 */
#include "platform/PaintDC.h"

#include "Backend.h"
#include "WindowRecord.h"

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return m_hDC && hIcon && platform::backend::DrawIcon(m_hDC, x, y, hIcon) ? TRUE : FALSE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    if (platform::core::WindowRecord* record = platform::core::WindowRecord::Of(pWnd))
        m_hDC = platform::backend::BeginPaint(*record);
}

CPaintDC::~CPaintDC() {
    // Looked up again because the record may have been detached since the constructor; the CWnd
    // itself must outlive this object.
    platform::core::WindowRecord* record = platform::core::WindowRecord::Of(m_pWnd);
    if (m_hDC && record)
        platform::backend::EndPaint(*record, m_hDC);
}
