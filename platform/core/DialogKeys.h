// The dialog manager's rules, for backends whose toolkit has none of its own:
// which command a key gives and which control takes the focus first.
#pragma once

#include "WindowRecord.h"

namespace platform::core {

enum class DialogKey {
    Enter,      // the focused push button's command, else the default push button's, else IDOK
    Escape,     // IDCANCEL
    AltF4,      // SC_CLOSE
    SystemMenu, // SC_KEYMENU: Alt+Space, and the context-menu keys (Shift+F10, the Menu
                // key) for desktops whose window manager keeps Alt+Space
};

// Sends what `key` means to the dialog.
void OnDialogKey(WindowRecord& dialog, DialogKey key);

// Sends command `id` to the dialog as a click of its control with that id
// (its handle in the message, null without such a control).
void SendDialogCommand(CWnd& dialog, int id);

// Gives the focus to the first control in template order that is a visible,
// enabled push button with WS_TABSTOP; false when there is none.
bool FocusFirstTabStop(WindowRecord& dialog);

} // namespace platform::core
