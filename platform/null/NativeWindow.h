// What the null backend keeps of each window: where it is and what state it
// is in, as a windowing system would keep it.
#pragma once

#include "NullBackend.h"
#include "WindowRecord.h"

namespace platform::backend {

// A window's one paint context: the window, and whether a WM_PAINT is in
// progress. Its handle (HDC) is its address: the platform's own headers
// define the handle types' structs on Windows.
struct PaintContext {
    core::WindowRecord* window = nullptr;
    bool inPaint = false;
};

struct NativeWindow {
    RECT rect;          // on the nominal screen
    bool shown = false; // a control is shown with its dialog
    bool iconic = false;
    PaintContext dc;
    std::wstring accessibleName;

    // Dialogs only.
    bool loopEnded = false;

    static NativeWindowPtr Make();
    static NativeWindow* Of(const core::WindowRecord& record) { return record.native.get(); }
};

// A handle no window of the process has had before.
HWND NewHandle();

// Shows or hides the dialog with those of its controls that are visible.
void ShowAll(core::WindowRecord& dialog, bool shown);

// Closes the system menu when it is the window's, choosing nothing.
void CloseSystemMenuOf(HWND window);

} // namespace platform::backend
