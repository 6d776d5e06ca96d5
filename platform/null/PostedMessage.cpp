// The script: steps posted by a test, run in order by the modal loops.
#include "PostedMessage.h"
#include "DialogKeys.h"
#include "NativeWindow.h"
#include "platform/Wnd.h"

#include <deque>

namespace platform::backend {
namespace {

std::deque<std::function<void()>>& Script() {
    static std::deque<std::function<void()>> steps;
    return steps;
}

// Runs `action` with the window of `window` if it still exists then.
void PostToWindow(HWND window, std::function<void(CWnd&)> action) {
    PostStep([window, action = std::move(action)] {
        if (CWnd* target = CWnd::FromHandle(window))
            action(*target);
    });
}

} // namespace

void PostStep(std::function<void()> step) {
    Script().push_back(std::move(step));
}

bool RunNextStep() {
    if (Script().empty())
        return false;
    std::function<void()> step = std::move(Script().front());
    Script().pop_front();
    step();
    return true;
}

void ClearScript() {
    Script().clear();
}

void PostMessageTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostToWindow(window, [=](CWnd& target) { target.SendMessage(message, wParam, lParam); });
}

void PostDialogKey(HWND dialog, core::DialogKey key) {
    PostToWindow(dialog, [key](CWnd& target) {
        if (core::WindowRecord* record = core::WindowRecord::Of(&target))
            core::OnDialogKey(*record, key);
    });
}

void PostClick(HWND control) {
    PostToWindow(control, [](CWnd& target) {
        core::WindowRecord* record = core::WindowRecord::Of(&target);
        if (!record || !record->dialog || record->kind != core::WindowKind::PushButton ||
            (record->style & WS_DISABLED))
            return;
        record->dialog->wnd->SendMessage(WM_COMMAND,
                                         MAKEWPARAM(static_cast<UINT>(record->id), BN_CLICKED),
                                         reinterpret_cast<LPARAM>(target.GetSafeHwnd()));
    });
}

} // namespace platform::backend
