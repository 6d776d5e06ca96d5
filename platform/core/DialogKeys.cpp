/*
 * Turns keys into the messages a dialog gets for them: Enter and Escape become WM_COMMAND clicks,
 * the other two WM_SYSCOMMAND. They go through CWnd::SendMessage, so the dialog's handler has
 * already run when OnDialogKey returns. The buttons are looked up in the dialog's record, in
 * template order.
 */
#include "DialogKeys.h"

#include "Backend.h"
#include "platform/Wnd.h"

namespace platform::core {
namespace {

bool IsPushButton(const WindowRecord& control) {
    return control.kind == WindowKind::PushButton;
}

void SendClick(CWnd& dialog, const CWnd* control, int id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED),
                       reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
}

void SendEnterCommand(WindowRecord& dialog) {
    const HWND focus = backend::FocusedWindow();
    const WindowRecord* defaultButton = nullptr;
    for (const WindowRecord* control : dialog.Controls()) {
        // Enter on any other control falls through to the default button.
        if (!IsPushButton(*control))
            continue;
        // The focused button wins even over a default button found earlier, so that one is only
        // remembered and the scan goes on.
        if (focus && control->wnd->GetSafeHwnd() == focus) {
            SendClick(*dialog.wnd, control->wnd, control->id);
            return;
        }
        // The type is a number in the low bits, not a flag, so it is masked and compared:
        // 0x50010001 & 0xF is 1, BS_DEFPUSHBUTTON. With several default buttons the first one
        // counts.
        if (!defaultButton && (control->style & kButtonTypeMask) == BS_DEFPUSHBUTTON)
            defaultButton = control;
    }
    if (defaultButton)
        SendClick(*dialog.wnd, defaultButton->wnd, defaultButton->id);
    else
        SendClick(*dialog.wnd, nullptr, IDOK);
}

} // namespace

void SendDialogCommand(CWnd& dialog, int id) {
    SendClick(dialog, dialog.GetDlgItem(id), id);
}

void OnDialogKey(WindowRecord& dialog, DialogKey key) {
    switch (key) {
    case DialogKey::Enter:
        SendEnterCommand(dialog);
        break;
    case DialogKey::Escape:
        SendDialogCommand(*dialog.wnd, IDCANCEL);
        break;
    case DialogKey::AltF4:
        dialog.wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case DialogKey::SystemMenu:
        dialog.wnd->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        break;
    }
}

bool FocusFirstTabStop(WindowRecord& dialog) {
    for (WindowRecord* control : dialog.Controls()) {
        // Visibility and the disabled state are read from the style in the record, which
        // NewDialogRecord copied from the template.
        const bool takesFocus = IsPushButton(*control) && (control->style & WS_TABSTOP) &&
                                (control->style & WS_VISIBLE) && !(control->style & WS_DISABLED);
        if (takesFocus) {
            backend::FocusControl(*control);
            return true;
        }
    }
    return false;
}

} // namespace platform::core
