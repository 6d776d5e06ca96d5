// What the core keeps of each window of the layer: the CWnd it belongs to,
// what its template says, its controls, system menu, icons and modal run.
// What a backend keeps of the same window is its own NativeWindow, reached
// through `native` and never looked into here.
//
// Ownership is one tree: the modal run owns its dialog's record, a dialog's
// record owns its controls' records, a control's record owns the control's
// CWnd, and every record owns its native window, freed by the backend that
// made it. A CWnd only points at its record.
#pragma once

#include "DialogUnits.h"
#include "platform/Menu.h"
#include "platform/Types.h"
#include "resources/Resources.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;

namespace platform::backend {
struct NativeWindow;
// Frees a native window as the backend that made it needs: each backend
// defines it, with its NativeWindow.
struct NativeWindowDeleter {
    void operator()(NativeWindow* native) const;
};
using NativeWindowPtr = std::unique_ptr<NativeWindow, NativeWindowDeleter>;
} // namespace platform::backend

namespace platform::core {

// A control style's low four bits are a button's type, its low five bits a
// static control's.
inline constexpr DWORD kButtonTypeMask = 0xF;
inline constexpr DWORD kStaticTypeMask = 0x1F;

enum class WindowKind { Dialog, PushButton, StaticText, StaticIcon, StaticHost };

struct WindowRecord {
    WindowRecord() = default;
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;
    // The native window goes first (its toolkit callbacks point here), then
    // the handle and the CWnd's way back to this record.
    ~WindowRecord();

    WindowKind kind = WindowKind::Dialog;
    CWnd* wnd = nullptr;
    WindowRecord* dialog = nullptr; // a control's dialog
    DWORD style = 0;
    int id = 0;
    std::wstring text;
    // The icon resource of a StaticIcon control.
    UINT iconId = 0;
    // Where the template places a control, in pixels of its dialog's client
    // area (set with the dialog's base units).
    RECT rect;

    // Dialogs only.
    UINT templateId = 0; // the dialog resource it was built from
    WindowRecord* owner = nullptr;
    std::vector<std::unique_ptr<WindowRecord>> controls; // template order
    std::unique_ptr<CMenu> systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    DialogBaseUnits units;
    bool ended = false;
    int result = 0;

    // Controls only: the CWnd the core made for the control.
    std::unique_ptr<CWnd> ownWnd;

    // Last, so that it is destroyed first.
    backend::NativeWindowPtr native;

    static WindowRecord* Of(const CWnd* wnd);
    // Where `wnd` keeps its record.
    static WindowRecord*& Slot(CWnd& wnd);
    // The records of the dialog's controls, in template order.
    std::vector<WindowRecord*> Controls() const;
    // Makes `handle` the window's handle: CWnd::FromHandle finds it from now
    // on. Null forgets it.
    void SetHandle(HWND handle);
};

// The window and control records of a dialog from its template, the
// controls' records and CWnds owned by the dialog's record.
std::unique_ptr<WindowRecord>
NewDialogRecord(CWnd* dialog, const res::DialogTemplate& dialogTemplate, WindowRecord* owner);
// Places each control of the dialog in pixels once its base units are known.
void PlaceControls(WindowRecord& dialog, const res::DialogTemplate& dialogTemplate);

// The owner of a modal run of `window` given `parent`: the parent, or
// without one the application's main window when it is another window;
// null unless it exists.
WindowRecord* OwnerOf(const CWnd* window, CWnd* parent);

// The window of the layer whose handle is `handle`, or null.
CWnd* WindowFromHandle(HWND handle);
// Detaches `wnd` from its record and forgets its handle; the record stays
// with its owner.
void ForgetRecord(CWnd* wnd);

} // namespace platform::core
