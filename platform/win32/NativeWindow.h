// What the Win32 backend keeps of each window of the layer. The platform
// keeps the rest: the core's record holds the handle itself.
//
// A dialog's window is destroyed with its NativeWindow, its controls'
// with it; the dialog procedure, which finds the NativeWindow through the
// window, is cut off from it first.
#pragma once

#include "Win32Backend.h"
#include "WindowRecord.h"

#include <functional>

namespace platform::backend {

// The message the platform is delivering, and whether the message map
// handed it back to the platform's default processing.
struct Delivery {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool handedBack = false;
};

struct NativeWindow {
    HWND window = nullptr;

    // Dialogs only.
    core::WindowRecord* record = nullptr;
    std::function<void()> initialize; // OnInitDialog, from WM_INITDIALOG
    HWND disabledOwner = nullptr;     // the owner this modal run disabled
    HWND focusOnShow = nullptr;       // focus asked for before the dialog showed
    std::size_t mirroredItems = 0;    // items of the core's system menu on the real one
    bool loopEnded = false;
    Delivery delivery; // the one in progress
    // The WM_PAINT in progress.
    bool painting = false;
    PAINTSTRUCT paint{};

    static NativeWindowPtr Make();
    static NativeWindow* Of(const core::WindowRecord& record) { return record.native.get(); }
};

} // namespace platform::backend
