/*
 * Paints for the CDC classes: the constructor obtains a cairo context, DrawIcon draws through it,
 * and the destructor undoes what the constructor set up. Within WM_PAINT it shares the context the
 * toolkit is drawing with; otherwise it opens a draw frame over the client area.
 */
#include "platform/PaintDC.h"
#include "PaintContext.h"
#include "WindowState.h"
#include "platform/Wnd.h"

#include "Icon.h"

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (!m_hDC || !m_hDC->cr || !hIcon || !hIcon->large)
        return FALSE;
    cairo_save(m_hDC->cr);
    gdk_cairo_set_source_pixbuf(m_hDC->cr, hIcon->large, x, y);
    cairo_paint(m_hDC->cr);
    cairo_restore(m_hDC->cr);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    using platform::backend::WindowState;
    WindowState* state = WindowState::Of(pWnd);
    if (!state || !state->widget)
        return;
    m_hDC = new HDC__;
    if (state->paintDC) {
        // Inside WM_PAINT: draw into the paint the toolkit is doing.
        m_hDC->cr = cairo_reference(state->paintDC->cr);
        cairo_save(m_hDC->cr);
        return;
    }
    GdkWindow* window = gtk_widget_get_window(state->widget);
    // The HDC stays without a cairo context, so DrawIcon returns FALSE and the destructor only
    // deletes it.
    if (!window)
        return;
    int x = 0;
    int y = 0;
    // Without a client widget the origin stays at 0, 0.
    if (state->client)
        gtk_widget_translate_coordinates(state->client, state->widget, 0, 0, &x, &y);
    const cairo_rectangle_int_t all{x, y, state->clientWidth, state->clientHeight};
    m_hDC->window = window;
    m_hDC->region = cairo_region_create_rectangle(&all);
    m_hDC->drawing = gdk_window_begin_draw_frame(window, m_hDC->region);
    m_hDC->cr = cairo_reference(gdk_drawing_context_get_cairo_context(m_hDC->drawing));
    cairo_save(m_hDC->cr);
    cairo_translate(m_hDC->cr, x, y);
}

CPaintDC::~CPaintDC() {
    if (!m_hDC)
        return;
    if (m_hDC->cr) {
        cairo_restore(m_hDC->cr);
        cairo_destroy(m_hDC->cr);
    }
    // Set only when the constructor opened a frame; the flush sends the finished drawing to the X
    // server without waiting for the main loop.
    if (m_hDC->drawing) {
        gdk_window_end_draw_frame(m_hDC->window, m_hDC->drawing);
        gdk_display_flush(gdk_window_get_display(m_hDC->window));
    }
    if (m_hDC->region)
        cairo_region_destroy(m_hDC->region);
    delete m_hDC;
}
