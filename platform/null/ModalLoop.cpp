// Modal runs: nested loops over the script, ending as the platform's do,
// once the message that ended them has been handled.
#include "Backend.h"
#include "NativeWindow.h"
#include "PostedMessage.h"
#include "platform/Dialog.h"

namespace platform::backend {

void RunModalLoop(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    native->loopEnded = false;
    // A test that forgot to end its dialog must not hang.
    while (!native->loopEnded)
        if (!RunNextStep())
            static_cast<CDialog*>(dialog.wnd)->EndDialog(kScriptRanOut);
}

void EndModalLoop(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    ShowAll(dialog, false);
    native->loopEnded = true;
}

} // namespace platform::backend
