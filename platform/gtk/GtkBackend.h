// The framework layer's backend on GTK 3 under X11: the contract of
// core/Backend.h mapped onto the toolkit, one concept a file.
//
// Maps:
//  [x] dialogs from templates (DialogBuilder): caption, DS_SETFONT font,
//      dialog units from that font (DialogFont), controls in template order,
//      each a native X11 child window of exactly its template size
//      (ControlBox); WS_VISIBLE, WS_DISABLED, WS_TABSTOP (tab order =
//      template order), DS_MODALFRAME (fixed size), WS_EX_APPWINDOW
//  [x] controls: Button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), Static (SS_LEFT,
//      SS_CENTER, SS_RIGHT, SS_NOPREFIX, SS_ICON); '&' marks a mnemonic; a
//      static control without text or icon hosts another library's drawing
//      and is never painted here (black where nothing was drawn)
//  [x] keys (DialogKeyboard): Enter, Escape, Alt+F4, Alt+Space (also
//      Shift+F10 and the Menu key) by the core's dialog-manager rules
//  [x] a title bar of its own (TitleBar): icon opening the system menu,
//      caption, close box; drag to move; right click for the system menu;
//      icon and close box are buttons named for screen readers, the video
//      host an animation; a control named by the program (AccessibleName)
//  [x] the platform's own texts, in one table (PlatformTexts)
//  [x] the system menu (SystemMenu): Move, Close and what the
//      program appends; WM_SYSCOMMAND posted after the menu closes; Move
//      (WindowMove) by pointer and arrow keys
//  [x] icons (WindowIcons): icon groups of the module's resources, big and
//      small, the larger image on a scaled (HiDPI) screen
//  [x] modal runs (ModalLoop): nested main loop, transient and modal over an
//      owner, an ordinary top-level window without one; shown only after
//      OnInitDialog; waits for map, draw and focus events, bounded
//  [x] WM_PAINT from the toplevel's draw signal, WM_ICONERASEBKGND, the
//      minimised state (PaintContext, WindowQueries)
//  [x] the open-file dialog (FileChooser): filters, typed names, kept on the
//      screen
//  [x] wide text is UTF-32; file names round-trip their on-disk bytes
//      (FileNameText)
//  [x] input posts its messages (PostedMessage): a key, click or menu choice
//      runs its command once the toolkit has delivered it
//  [x] the process entry (ProcessEntry): descriptors 0, 1 and 2 open before
//      anything else runs (StandardStreams), wWinMain's four arguments,
//      SIGTERM and SIGINT ending the process at once (TerminationSignals),
//      status 1 when there is no display, and when it goes away (DisplayLoss)
// Does not map:
//  [ ] check boxes, radio buttons, group boxes, edit or list controls
//  [ ] WS_THICKFRAME resizing, minimise and maximise boxes, menu bars
//  [ ] modeless dialogs, accelerator tables, WM_HELP, dialog classes
//  [ ] WM_QUERYDRAGICON is never sent by the layer itself
#pragma once

#include "platform/Types.h"

#include <gtk/gtk.h>

namespace platform::backend {

// Whether the toolkit was asked to start and could not (no display): the
// program's windows never existed.
bool ToolkitFailed();

// Handles to and from X window ids.
HWND HandleFromXid(unsigned long xid);
// The handle of a realized widget's own X window, or null.
HWND HandleOf(GtkWidget* widget);
unsigned long XidFromHandle(HWND hWnd);

// Runs the main loop until every pending event is handled and the X server
// has seen every request.
void Flush();

bool RunUntilFor(bool (*done)(void*), void* data, int timeoutMs);

// Runs the main loop until `done` holds or `timeoutMs` have passed, waking
// for events only; true when `done` held.
template <class Done> bool RunUntil(Done done, int timeoutMs) {
    return RunUntilFor([](void* d) { return (*static_cast<Done*>(d))(); }, &done, timeoutMs);
}

} // namespace platform::backend
