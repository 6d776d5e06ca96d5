// Everything the backend does for the static control that hosts another
// library's drawing (SDL 1.2, which draws into the control's X window from a
// connection of its own): the window system, visual and background it
// needs, the picture the X server keeps for it, and what a menu leaves on it.
#pragma once

#include "WindowRecord.h"

#include <gtk/gtk.h>

namespace platform::backend {

// Before the toolkit starts: only the window system the host's library draws
// through (X11; XWayland on a Wayland desktop).
void UseTheHostsWindowSystem();

// The visual for a dialog's toplevel: the X screen's default (opaque,
// 24-bit here), which the toolkit's own choice need not be, so that every
// native child stays opaque and 24-bit, also on a compositing desktop, and
// another library's pixels show.
GdkVisual* HostVisual(GdkScreen* screen);

// Makes the control's box `box` a host: never painted here, black where
// nothing was drawn, named for screen readers as the video it shows; once
// realized it holds the picture window, if the application gave a size.
void MakeHost(GtkWidget* box);

// The handle the host control has: its picture window's, where the
// application gave the hosted picture's size (platform/HostedPicture.h),
// otherwise its own window's. `host` is realized.
HWND HostHandle(GtkWidget* host);

// Black again after the library that took the realized host over may have
// cleared its background.
void SetHostBackgroundBlack(GtkWidget* host);

// While the program plays a file, nothing of the dialog is repainted by
// the toolkit, and after a playback the video library has gone and cannot
// draw its last frame again. Asks the server to keep the picture of the
// realized `toplevel` and of all its windows off the screen (automatic
// redirection), as a compositing desktop does for every window. False, and
// nothing changed, without the server's Composite extension.
bool KeepPictureInServer(GtkWidget* toplevel);

// Where the X server does not keep the window's picture, it restores what
// `menu` covered of a host from a stale copy of the screen (the menu's own
// picture) instead of exposing it, once a library draws there. Clears what
// the closed menu covered of each host of `window` to the host's black.
void ClearHostsUncoveredBy(GtkWidget* menu, const core::WindowRecord& window);

} // namespace platform::backend
