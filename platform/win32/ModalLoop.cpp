// Modal runs: the platform's message loop, with its dialog manager taking
// the dialog's keys (Enter, Escape, Tab, mnemonics) through IsDialogMessageW.
#include "Backend.h"
#include "NativeWindow.h"

namespace platform::backend {

void RunModalLoop(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    MSG message;
    while (!native->loopEnded) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // WM_QUIT ends every loop, ours and the ones it runs inside.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!IsDialogMessageW(native->window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void EndModalLoop(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    if (!native || native->loopEnded)
        return;
    native->loopEnded = true;
    // Enabled before the dialog hides, so that activation goes back to it.
    if (native->disabledOwner)
        EnableWindow(native->disabledOwner, TRUE);
    native->disabledOwner = nullptr;
    if (native->window) {
        ShowWindow(native->window, SW_HIDE);
        PostMessageW(native->window, WM_NULL, 0, 0);
    }
}

} // namespace platform::backend
