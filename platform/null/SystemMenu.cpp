// The system menu: open from the keyboard until the script chooses an item
// or its window goes.
#include "Backend.h"
#include "NativeWindow.h"
#include "PlatformTexts.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

namespace platform::backend {
namespace {

HWND g_openMenu = nullptr;

} // namespace

void FillDefaultSystemMenu(CMenu& menu) {
    menu.RemoveAll();
    menu.AppendMenu(MF_STRING, SC_MOVE, texts::kMove);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, SC_CLOSE, texts::kClose);
}

void SystemMenuChanged(core::WindowRecord&) {}

void PopUpSystemMenu(core::WindowRecord& window) {
    if (window.systemMenu && window.native)
        g_openMenu = window.wnd->GetSafeHwnd();
}

HWND OpenSystemMenu() {
    return g_openMenu;
}

void CloseSystemMenuOf(HWND window) {
    if (g_openMenu == window)
        g_openMenu = nullptr;
}

void PostSystemMenuChoice(int position) {
    PostStep([position] {
        CWnd* window = CWnd::FromHandle(g_openMenu);
        g_openMenu = nullptr;
        core::WindowRecord* record = core::WindowRecord::Of(window);
        if (!record || !record->systemMenu)
            return;
        const UINT id = record->systemMenu->GetMenuItemID(position);
        // The menu has closed before its command runs, as on the platform.
        if (id != static_cast<UINT>(-1) && id != 0)
            window->SendMessage(WM_SYSCOMMAND, id, 0);
    });
}

} // namespace platform::backend
