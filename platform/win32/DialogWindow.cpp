// Dialogs built by the platform's dialog manager from the template bytes of
// the module's resources, then matched to the core's records.
#include "Backend.h"
#include "Diagnose.h"
#include "NativeWindow.h"
#include "Win32Backend.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace platform::backend {

HWND HandleOf(const core::WindowRecord* record) {
    return record && record->wnd ? record->wnd->GetSafeHwnd() : nullptr;
}

namespace {

// A DLGTEMPLATEEX starts with its version 1 and the signature 0xFFFF; its
// style is its fourth field. A plain DLGTEMPLATE starts with the style.
constexpr std::size_t kExSignatureOffset = 2;
constexpr std::size_t kExStyleOffset = 12;
constexpr std::uint16_t kExSignature = 0xFFFF;
constexpr std::size_t kSmallestTemplate = 18;
constexpr std::size_t kLargestTemplate = 1 << 20;

// The template in DWORD-aligned memory, as the dialog manager needs it,
// without WS_VISIBLE: the dialog is shown once OnInitDialog has run.
std::vector<DWORD> HiddenTemplate(std::span<const std::uint8_t> bytes) {
    std::vector<DWORD> copy((bytes.size() + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* raw = reinterpret_cast<std::uint8_t*>(copy.data());
    std::copy(bytes.begin(), bytes.end(), raw);
    std::uint16_t signature = 0;
    std::memcpy(&signature, raw + kExSignatureOffset, sizeof signature);
    const std::size_t styleOffset = signature == kExSignature ? kExStyleOffset : 0;
    DWORD style = 0;
    std::memcpy(&style, raw + styleOffset, sizeof style);
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(raw + styleOffset, &style, sizeof style);
    return copy;
}

// The dialog manager made the controls in template order, which is the
// order of the dialog's children.
void MatchControls(core::WindowRecord& dialog, HWND window) {
    HWND child = GetWindow(window, GW_CHILD);
    for (core::WindowRecord* control : dialog.Controls()) {
        if (!child)
            break;
        control->native = NativeWindow::Make();
        control->native->window = child;
        control->SetHandle(child);
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

void ForgetControls(core::WindowRecord& dialog) {
    for (core::WindowRecord* control : dialog.Controls()) {
        control->SetHandle(nullptr);
        control->native.reset();
    }
}

void Forget(core::WindowRecord& dialog) {
    ForgetControls(dialog);
    dialog.native.reset();
    dialog.SetHandle(nullptr);
}

} // namespace

// The dialog manager reads the template's bytes itself: the parsed form
// is not needed here.
bool BuildDialogWindow(core::WindowRecord& dialog, const DialogResource& resource,
                       core::WindowRecord* owner, const std::function<void()>& initialize) {
    const std::string name = "cannot build dialog " + std::to_string(dialog.templateId);
    if (resource.bytes.size() < kSmallestTemplate || resource.bytes.size() > kLargestTemplate) {
        core::Diagnose(name + ": its template is of no usable size");
        return false;
    }
    const std::vector<DWORD> hidden = HiddenTemplate(resource.bytes);

    dialog.native = NativeWindow::Make();
    NativeWindow* native = dialog.native.get();
    native->record = &dialog;
    // Runs inside WM_INITDIALOG: every control exists, nothing is shown.
    native->initialize = [&dialog, &initialize] {
        HWND window = dialog.native->window;
        dialog.SetHandle(window);
        MatchControls(dialog, window);
        RECT units{0, 0, 4, 8};
        MapDialogRect(window, &units);
        dialog.units = core::DialogBaseUnits{units.right, units.bottom};
        initialize();
        MirrorSystemMenu(dialog);
    };
    HWND window = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(hidden.data()),
        HandleOf(owner), DialogProcedure, reinterpret_cast<LPARAM>(native));
    if (!window) {
        core::Diagnose(name + ": the dialog manager failed (error " +
                       std::to_string(GetLastError()) + ")");
        Forget(dialog);
        return false;
    }
    native->initialize = nullptr;
    return true;
}

void ShowDialogWindow(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    HWND window = native->window;
    HWND owner = HandleOf(dialog.owner);

    RECT frame;
    GetWindowRect(window, &frame);
    RECT around;
    if (owner) {
        GetWindowRect(owner, &around);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
        around = monitor.rcWork;
    }
    const int x = around.left + ((around.right - around.left) - (frame.right - frame.left)) / 2;
    const int y = around.top + ((around.bottom - around.top) - (frame.bottom - frame.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        native->disabledOwner = owner;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    if (native->focusOnShow)
        SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(native->focusOnShow), TRUE);
    native->focusOnShow = nullptr;
    UpdateWindow(window);
}

void DestroyDialogWindow(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    if (!native)
        return;
    HWND window = native->window;
    HWND owner = HandleOf(dialog.owner);
    if (native->disabledOwner)
        EnableWindow(native->disabledOwner, TRUE);
    native->disabledOwner = nullptr;
    if (window && owner && GetActiveWindow() == window)
        SetActiveWindow(owner);
    Forget(dialog);
    if (owner)
        UpdateWindow(owner);
}

} // namespace platform::backend
