#include "platform/Wnd.h"

#include "PaintContext.h"
#include "Repaint.h"
#include "WindowState.h"

#include <gdk/gdkx.h>
#include <unordered_map>

namespace platform::backend {
namespace {

std::unordered_map<HWND, CWnd*>& Registry() {
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

} // namespace

void WindowState::Attach(CWnd* target) {
    wnd = target;
    target->state_ = this;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (window && GDK_IS_X11_WINDOW(window)) {
        target->m_hWnd = HandleFromXid(gdk_x11_window_get_xid(window));
        Registry()[target->m_hWnd] = target;
    }
}

void WindowState::Detach() {
    if (!wnd)
        return;
    if (wnd->m_hWnd)
        Registry().erase(wnd->m_hWnd);
    wnd->m_hWnd = nullptr;
    wnd->state_ = nullptr;
    wnd = nullptr;
}

void RepaintNow(CWnd* window) {
    WindowState* state = WindowState::Of(window);
    if (!state || !state->widget || !gtk_widget_get_mapped(state->widget)) {
        Flush();
        return;
    }
    const unsigned before = state->drawCount;
    gtk_widget_queue_draw(state->widget);
    const gint64 deadline = g_get_monotonic_time() + 500 * 1000;
    while (state->drawCount == before && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, FALSE) || (g_usleep(1000), true);
    Flush();
}

} // namespace platform::backend

using platform::backend::WindowKind;
using platform::backend::WindowState;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    WindowState* state = state_;
    if (state && state->kind == WindowKind::Dialog) {
        platform::backend::DestroyDialogWindow(this);
    } else if (state) {
        state->Detach();
        delete state;
    }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    auto& windows = platform::backend::Registry();
    auto found = windows.find(hWnd);
    return found == windows.end() ? nullptr : found->second;
}

CWnd* CWnd::GetFocus() {
    CWnd* fallback = nullptr;
    for (auto& [handle, wnd] : platform::backend::Registry()) {
        WindowState* state = wnd->state_;
        if (!state || !state->inner || !gtk_widget_is_focus(state->inner))
            continue;
        GtkWidget* top = gtk_widget_get_toplevel(state->inner);
        if (GTK_IS_WINDOW(top) && gtk_window_is_active(GTK_WINDOW(top)))
            return wnd;
        fallback = wnd;
    }
    return fallback;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!state_)
        return nullptr;
    for (const auto& control : state_->controls)
        if (control->state_ && control->state_->id == nID)
            return control.get();
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    if (!state_)
        return nullptr;
    if (nCmd == GW_CHILD)
        return state_->controls.empty() ? nullptr : state_->controls.front().get();
    WindowState* dialog = state_->parent ? state_->parent->state_ : nullptr;
    if (nCmd != GW_HWNDNEXT || !dialog || state_->kind == WindowKind::Dialog)
        return nullptr;
    auto& controls = dialog->controls;
    for (std::size_t i = 0; i + 1 < controls.size(); ++i)
        if (controls[i].get() == this)
            return controls[i + 1].get();
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return state_ ? state_->id : 0;
}

void CWnd::GetWindowText(CString& rString) const {
    rString = state_ ? CString(state_->text) : CString();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (!state_ || !state_->systemMenu)
        return nullptr;
    if (bRevert) {
        platform::backend::FillDefaultSystemMenu(*state_->systemMenu);
        return nullptr;
    }
    return state_->systemMenu.get();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    if (!state_)
        return nullptr;
    HICON& slot = bBigIcon ? state_->bigIcon : state_->smallIcon;
    HICON previous = slot;
    slot = hIcon;
    platform::backend::ApplyIcons(*state_);
    return previous;
}

BOOL CWnd::IsIconic() const {
    return state_ && state_->iconic ? TRUE : FALSE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = RECT{};
    if (!state_ || !state_->widget)
        return;
    if (state_->kind == WindowKind::Dialog) {
        lpRect->right = state_->clientWidth;
        lpRect->bottom = state_->clientHeight;
        return;
    }
    lpRect->right = gtk_widget_get_allocated_width(state_->widget);
    lpRect->bottom = gtk_widget_get_allocated_height(state_->widget);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    *lpRect = RECT{};
    GdkWindow* window = state_ && state_->widget ? gtk_widget_get_window(state_->widget) : nullptr;
    if (!window)
        return;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    lpRect->left = x;
    lpRect->top = y;
    lpRect->right = x + gdk_window_get_width(window);
    lpRect->bottom = y + gdk_window_get_height(window);
}

void CWnd::ClientToScreen(POINT* lpPoint) const {
    GtkWidget* area = state_ ? (state_->client ? state_->client : state_->widget) : nullptr;
    GdkWindow* window = state_ && state_->widget ? gtk_widget_get_window(state_->widget) : nullptr;
    if (!area || !window)
        return;
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(area, state_->widget, 0, 0, &x, &y);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    lpPoint->x += originX + x;
    lpPoint->y += originY + y;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

void CWnd::UpdateWindow() {
    platform::backend::RepaintNow(this);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    const platform::MessageMapEntry* entry =
        platform::FindMessageEntry(GetMessageMap(), message, 0, 0);
    if (entry)
        return entry->handler(this, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    GtkWidget* widget = state_ ? state_->widget : nullptr;
    switch (message) {
    case WM_SYSCOMMAND:
        switch (static_cast<UINT>(wParam) & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(WM_CLOSE);
            break;
        case SC_MOVE:
            platform::backend::BeginMove(this);
            break;
        case SC_MINIMIZE:
            if (widget && GTK_IS_WINDOW(widget))
                gtk_window_iconify(GTK_WINDOW(widget));
            break;
        case SC_RESTORE:
            if (widget && GTK_IS_WINDOW(widget))
                gtk_window_deiconify(GTK_WINDOW(widget));
            break;
        case SC_KEYMENU:
            platform::backend::PopUpSystemMenu(this, false, nullptr);
            break;
        default:
            break;
        }
        return 0;
    case WM_PAINT:
        if (state_)
            state_->defaultPaint = true;
        return 0;
    case WM_ICONERASEBKGND: {
        auto* dc = reinterpret_cast<HDC>(wParam);
        if (!dc || !dc->cr || !widget)
            return 0;
        gtk_render_background(gtk_widget_get_style_context(widget), dc->cr, 0, 0,
                              state_->clientWidth, state_->clientHeight);
        return 1;
    }
    default:
        return 0;
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnPaint() {
    DefWindowProc(WM_PAINT, 0, 0);
}

HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(DefWindowProc(WM_QUERYDRAGICON, 0, 0));
}
