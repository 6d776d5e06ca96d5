// The framework layer's backend on the Win32 API itself: the contract of
// core/Backend.h mapped onto the platform, one concept a file. Thin where
// the platform does the work: its dialog manager, modal rules, keys, focus,
// caption, system menu and file dialog are its own.
//
// Maps:
//  [x] dialogs (DialogWindow): built by the dialog manager from the
//      template bytes of the module's resources (CreateDialogIndirectParamW),
//      so geometry, dialog units, fonts, tab order and controls are the
//      platform's; the real child windows matched to the core's control
//      records in template order; shown only after OnInitDialog, centred
//      on the owner or the screen
//  [x] messages (DialogProcedure): WM_INITDIALOG, WM_COMMAND,
//      WM_SYSCOMMAND, WM_PAINT, WM_QUERYDRAGICON, WM_CLOSE and
//      WM_ICONERASEBKGND routed through the message maps; what the maps
//      leave to the default processing goes back to the platform's
//      (DefDlgProc, by the dialog procedure returning FALSE)
//  [x] modal runs (ModalLoop): owner disabled, IsDialogMessageW for Enter,
//      Escape, Tab and mnemonics; Alt+F4 and Alt+Space are the platform's
//  [x] the system menu (SystemMenu): the platform's own (GetSystemMenu),
//      with what the program appends to the core's item model mirrored onto
//      it (AppendMenuW)
//  [x] icons (WindowIcons): LoadIconW, and the group's small image for the
//      small icon (WM_SETICON)
//  [x] painting (Painting): BeginPaint/EndPaint, GetDC outside WM_PAINT,
//      DrawIcon, the dialog's own background brush
//  [x] window queries and commands (WindowQueries): rectangles, focus,
//      minimise, restore, move
//  [x] the open-file dialog (FileDialog): GetOpenFileNameW, owner given
//  [x] wide text is UTF-16; file names for the C run-time's fopen are the
//      ANSI code page, declined when they have no exact form there
//      (FileNameText)
//  [x] the process entry is the C run-time's: -municode calls wWinMain
// Does not map:
//  [ ] modeless dialogs, dialogs that are not DLGTEMPLATEEX
//  [ ] names the program gives controls for screen readers (AccessibleName):
//      the platform names a control from its own text
#pragma once

#include "platform/Types.h"

namespace platform::core {
struct WindowRecord;
}

namespace platform::backend {

// The window handle of a record, or null for none.
HWND HandleOf(const core::WindowRecord* record);

// Appends to the window's real system menu what the program has added to
// the core's item model since the last time.
void MirrorSystemMenu(core::WindowRecord& window);

// The dialog procedure of every dialog the backend builds.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::backend
