/*
 * Picks out the key presses that belong to the dialog itself and hands them to the core's
 * OnDialogKey. The handler sits on the toplevel and sees a key before the focused widget does; a
 * key that KeyOf does not recognise goes on to GTK.
 */
#include "DialogKeyboard.h"

#include "DialogKeys.h"
#include "PostedMessage.h"
#include "platform/Wnd.h"

#include <optional>

namespace platform::backend {
namespace {

std::optional<core::DialogKey> KeyOf(const GdkEventKey* event) {
    // Leaves out Caps Lock and Num Lock, so these do not stop a key from matching. Shift+Enter, by
    // contrast, is not taken as Enter.
    const guint mods = event->state & gtk_accelerator_get_default_mod_mask();
    switch (event->keyval) {
    case GDK_KEY_Escape:
        return mods == 0 ? std::optional(core::DialogKey::Escape) : std::nullopt;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        return mods == 0 ? std::optional(core::DialogKey::Enter) : std::nullopt;
    case GDK_KEY_F4:
        return mods == GDK_MOD1_MASK ? std::optional(core::DialogKey::AltF4) : std::nullopt;
    case GDK_KEY_space:
        return mods == GDK_MOD1_MASK ? std::optional(core::DialogKey::SystemMenu) : std::nullopt;
    case GDK_KEY_F10:
        return mods == GDK_SHIFT_MASK ? std::optional(core::DialogKey::SystemMenu) : std::nullopt;
    case GDK_KEY_Menu:
        return mods == 0 ? std::optional(core::DialogKey::SystemMenu) : std::nullopt;
    default:
        return std::nullopt;
    }
}

gboolean cb_dialog_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    const std::optional<core::DialogKey> key = KeyOf(event);
    if (!key)
        return FALSE;
    auto* dialog = static_cast<core::WindowRecord*>(data);
    // The key is copied into the closure and the record is looked up again on delivery, because
    // the dialog may be gone by then.
    PostToWindow(dialog->wnd->GetSafeHwnd(), [key = *key](CWnd& window) {
        if (core::WindowRecord* record = core::WindowRecord::Of(&window))
            core::OnDialogKey(*record, key);
    });
    return TRUE;
}

} // namespace

void ConnectDialogKeys(core::WindowRecord& dialog) {
    g_signal_connect(NativeWindow::Of(dialog)->widget, "key-press-event",
                     G_CALLBACK(cb_dialog_key_press), &dialog);
}

} // namespace platform::backend
