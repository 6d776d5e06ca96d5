// The framework layer on GTK 3 under X11.
//
// Maps:
//  [x] WM_COMMAND from push buttons (BN_CLICKED), Enter (the focused push
//      button, else the default push button), Escape (IDCANCEL)
//  [x] WM_SYSCOMMAND from the system menu, the close box, Alt+F4 (SC_CLOSE)
//      and Alt+Space (SC_KEYMENU); default processing of SC_CLOSE, SC_MOVE,
//      SC_MINIMIZE, SC_RESTORE, SC_KEYMENU
//  [x] WM_CLOSE (a dialog turns it into IDCANCEL), WM_PAINT (from the
//      toplevel's draw signal), WM_ICONERASEBKGND; WM_QUERYDRAGICON is
//      routed when sent
//  [x] styles: WS_VISIBLE, WS_CAPTION, WS_SYSMENU, DS_MODALFRAME (fixed
//      size), DS_SETFONT, WS_TABSTOP (tab order = template order),
//      WS_EX_APPWINDOW (task-bar button); no minimise or maximise box
//  [x] controls: Button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), Static (SS_LEFT,
//      SS_CENTER, SS_NOPREFIX, SS_ICON); '&' marks a mnemonic
//  [x] a title bar of its own (icon opening the system menu, caption, close
//      box), drawn on an undecorated toplevel on the screen's system visual
// Does not map:
//  [ ] check boxes, radio buttons, group boxes, edit or list controls
//  [ ] WS_THICKFRAME resizing, minimise and maximise boxes, menus bars
//  [ ] modeless dialogs, accelerator tables, WM_HELP, dialog classes
//  [ ] WM_QUERYDRAGICON is never sent by the layer itself
//
// Every control is a native X11 child window of its own (its handle is the
// X window id). A static control without text and icon is left to whoever
// draws into its handle: the layer never paints it.
#pragma once

#include "platform/Types.h"

#include <gtk/gtk.h>

namespace platform::backend {

// Brings GTK up on its X11 backend with the project's font alias loaded.
// Safe to call again; false when no display can be opened.
bool EnsureToolkit();

// Handles to and from X window ids.
HWND HandleFromXid(unsigned long xid);
unsigned long XidFromHandle(HWND hWnd);

// Runs the main loop until every pending event is handled and the X server
// has seen every request.
void Flush();

} // namespace platform::backend
