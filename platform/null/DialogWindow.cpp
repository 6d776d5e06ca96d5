// Dialogs as records: a handle for the dialog and each of its controls, and
// where each would be, in pixels of the nominal font.
#include "Backend.h"
#include "NativeWindow.h"
#include "platform/Wnd.h"

#include <cstdint>
#include <utility>

namespace platform::backend {
namespace {

std::uintptr_t g_lastHandle = 0;
unsigned g_dialogsShown = 0;

void MoveTo(core::WindowRecord& dialog, LONG x, LONG y) {
    NativeWindow* native = NativeWindow::Of(dialog);
    const LONG width = native->rect.right - native->rect.left;
    const LONG height = native->rect.bottom - native->rect.top;
    native->rect = RECT{x, y, x + width, y + height};
    for (core::WindowRecord* control : dialog.Controls()) {
        NativeWindow* box = NativeWindow::Of(*control);
        const LONG boxWidth = box->rect.right - box->rect.left;
        const LONG boxHeight = box->rect.bottom - box->rect.top;
        box->rect.left = x + control->rect.left;
        box->rect.top = y + control->rect.top;
        box->rect.right = box->rect.left + boxWidth;
        box->rect.bottom = box->rect.top + boxHeight;
    }
}

} // namespace

void ShowAll(core::WindowRecord& dialog, bool shown) {
    NativeWindow::Of(dialog)->shown = shown;
    for (core::WindowRecord* control : dialog.Controls())
        NativeWindow::Of(*control)->shown = shown && (control->style & WS_VISIBLE);
}

HWND NewHandle() {
    return reinterpret_cast<HWND>(++g_lastHandle);
}

unsigned DialogsShown() {
    return g_dialogsShown;
}

bool BuildDialogWindow(core::WindowRecord& dialog, const DialogResource& resource,
                       core::WindowRecord*, const std::function<void()>& initialize) {
    const res::DialogTemplate& t = resource.parsed;
    dialog.units = core::BaseUnitsFromFont(kNominalFontLetters, kNominalFontLine);
    core::PlaceControls(dialog, t);
    dialog.native = NativeWindow::Make();
    dialog.native->rect = core::DialogUnitsToPixels(RECT{0, 0, t.cx, t.cy}, dialog.units);
    dialog.SetHandle(NewHandle());
    for (core::WindowRecord* control : dialog.Controls()) {
        NativeWindowPtr box = NativeWindow::Make();
        box->rect = control->rect;
        if (control->kind == core::WindowKind::StaticIcon) {
            box->rect.right = box->rect.left + kStandardIconSize;
            box->rect.bottom = box->rect.top + kStandardIconSize;
        }
        control->native = std::move(box);
        control->SetHandle(NewHandle());
    }
    initialize();
    return true;
}

void ShowDialogWindow(core::WindowRecord& dialog) {
    const NativeWindow* around = dialog.owner ? NativeWindow::Of(*dialog.owner) : nullptr;
    const RECT area = around ? around->rect : RECT{0, 0, kScreenWidth, kScreenHeight};
    const RECT size = NativeWindow::Of(dialog)->rect;
    MoveTo(dialog, area.left + ((area.right - area.left) - (size.right - size.left)) / 2,
           area.top + ((area.bottom - area.top) - (size.bottom - size.top)) / 2);
    ShowAll(dialog, true);
    ++g_dialogsShown;
}

void DestroyDialogWindow(core::WindowRecord& dialog) {
    if (!dialog.native)
        return;
    CloseSystemMenuOf(dialog.wnd->GetSafeHwnd());
    for (core::WindowRecord* control : dialog.Controls()) {
        control->SetHandle(nullptr);
        control->native.reset();
    }
    dialog.SetHandle(nullptr);
    dialog.native.reset();
}

} // namespace platform::backend
