// What the GTK backend keeps of each window: its widgets and the state of
// its painting and modal run. The core's record of the same window says what
// it is (kind, style, id, text, controls, menu, icons).
//
// A dialog's toplevel is destroyed with its NativeWindow, and with it every
// control's widgets and every toolkit callback connected on them: those may
// point at the window's records. A callback on anything that can outlive
// the window (a posted message, a popup menu) holds the window's handle
// and looks it up again.
#pragma once

#include "GtkBackend.h"
#include "WindowRecord.h"

#include <gtk/gtk.h>

struct HDC__;

namespace platform::backend {

struct NativeWindow {
    GtkWidget* widget = nullptr; // the toplevel, or the control's own window box
    bool ownsWidget = false;     // a toplevel; a control's box goes with it
    GtkWidget* inner = nullptr;  // the button, label or image inside a control's box

    // Dialogs only.
    GtkWidget* client = nullptr; // the client area holding the controls
    GtkWidget* titleIcon = nullptr;
    GtkWidget* titleIconImage = nullptr;
    GtkWidget* titleBar = nullptr;
    GtkWidget* closeBox = nullptr;
    GtkCssProvider* fontCss = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    bool iconic = false;
    bool pictureKept = false; // by the X server (KeepPictureInServer, VideoHost)
    unsigned drawCount = 0;   // paints of a dialog and of its controls
    HDC__* paintDC = nullptr; // the context of the WM_PAINT in progress
    bool defaultPaint = false;
    GMainLoop* loop = nullptr;

    static NativeWindowPtr Make();
    static NativeWindow* Of(const core::WindowRecord& record) { return record.native.get(); }
    // The toplevel of a dialog's record, or null.
    static GtkWindow* ToplevelOf(const core::WindowRecord* record);
    // Where the client area starts in `widget`'s own window: inside the
    // frame and below the title bar of a dialog, at 0, 0 for a control.
    POINT ClientOffset() const;
};

} // namespace platform::backend
