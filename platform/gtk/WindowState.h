// What the backend keeps for each window: its widgets, styles, system menu,
// icons and, for a dialog, its controls and modal run.
#pragma once

#include "Backend.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"

#include <memory>
#include <string>
#include <vector>

struct HDC__;

namespace platform::backend {

enum class WindowKind { Dialog, PushButton, StaticText, StaticIcon, StaticHost };

struct WindowState {
    WindowKind kind = WindowKind::Dialog;
    CWnd* wnd = nullptr;
    CWnd* parent = nullptr;      // a control's dialog
    GtkWidget* widget = nullptr; // the toplevel, or the control's own window box
    GtkWidget* inner = nullptr;  // the button, label or image inside the box
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    std::wstring text;

    // Dialogs only.
    GtkWidget* client = nullptr; // the client area holding the controls
    GtkWidget* titleIcon = nullptr;
    GtkWidget* titleIconImage = nullptr;
    GtkWidget* titleBar = nullptr;
    GtkWidget* closeBox = nullptr;
    GtkCssProvider* fontCss = nullptr;
    std::unique_ptr<CMenu> systemMenu;
    std::vector<std::unique_ptr<CWnd>> controls; // template order
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    int baseX = 0; // dialog base units in pixels
    int baseY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool iconic = false;
    unsigned drawCount = 0;
    HDC__* paintDC = nullptr; // the context of the WM_PAINT in progress
    bool defaultPaint = false;
    GMainLoop* loop = nullptr;
    bool ended = false;
    int result = 0;

    static WindowState* Of(const CWnd* wnd) { return wnd ? wnd->state_ : nullptr; }
    // Gives `wnd` this state and its handle, from the native window of
    // `widget` (realized).
    void Attach(CWnd* target);
    void Detach();
};

// The dialog's toplevel window, with every control of its template built,
// realized and shown. Returns null when the template cannot be used.
bool BuildDialogWindow(CWnd* dialog, const platform::res::DialogTemplate& dialogTemplate,
                       CWnd* owner);
void DestroyDialogWindow(CWnd* dialog);

// Pops the window's system menu up under its title-bar icon (`atPointer`
// false) or at the pointer, for `event` (may be null).
void PopUpSystemMenu(CWnd* window, bool atPointer, const GdkEvent* event);
// The system menu currently popped up, or null.
GtkWidget* ActiveSystemMenu();

// Window icon list and title-bar image from the window's icons.
void ApplyIcons(WindowState& state);

} // namespace platform::backend
