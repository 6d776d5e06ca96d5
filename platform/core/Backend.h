// The backend contract: every operation of the framework layer that needs a
// toolkit. The portable core (this folder) calls only these; each backend
// folder (gtk/ and win32/, one a platform, and null/, with no windowing
// system, for the core's own tests) defines all of them and nothing else of
// the core's. A backend never includes another backend's
// header, and the core never includes a backend's.
//
// Each promise says what the operation is called for and what it must undo.
// Unless a promise says otherwise, a record passed in is one the core made
// and still holds.
#pragma once

#include "WindowRecord.h"
#include "platform/FileDialog.h"
#include "platform/Types.h"
#include "resources/Resources.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::backend {

// --- Start-up ---------------------------------------------------------------

// Brings the toolkit up; called before every window. Safe to call again;
// false (and nothing left half set up) when no display can be used.
bool StartToolkit();

// The name the program was started by, without folder or extension: what
// the default diagnostic sink writes before each line (platform::ProgramName).
std::string ProgramName();

// --- Dialog windows ---------------------------------------------------------

// A record's `native` is the backend's own NativeWindow, freed through the
// NativeWindowDeleter it defines (WindowRecord.h). Freeing a dialog's
// destroys its window and its controls' windows, and leaves no toolkit
// callback that can still reach the dialog's records.

// A dialog resource (`dialog.templateId` of the module's resources) in both
// forms: parsed, and the bytes it was parsed from, for a platform whose own
// dialog manager reads templates.
struct DialogResource {
    const res::DialogTemplate& parsed;
    std::span<const std::uint8_t> bytes;
};

// Builds `dialog`'s window from `resource`, owned by `owner` (may be null),
// and a native window for each control record in `dialog.controls` (made by
// the core from the template's items, in template order; a dialog whose
// template has WS_SYSMENU already holds its default system menu). Sets every
// record's handle and the dialog's base units, then calls `initialize` once,
// with every window existing and none of them shown. Returns false when the
// window cannot be built, having destroyed whatever it made.
bool BuildDialogWindow(core::WindowRecord& dialog, const DialogResource& resource,
                       core::WindowRecord* owner, const std::function<void()>& initialize);

// Shows the built dialog modal over its owner (centred on it, or on the
// screen without one) with its keyboard focus, and returns once it is drawn.
void ShowDialogWindow(core::WindowRecord& dialog);

// Runs a nested event loop until EndModalLoop is called for `dialog`.
void RunModalLoop(core::WindowRecord& dialog);

// Hides `dialog` and makes its RunModalLoop return once the current message
// is handled. Harmless when no loop runs.
void EndModalLoop(core::WindowRecord& dialog);

// Destroys the window of `dialog` and of all its controls, clearing their
// handles. Undoes BuildDialogWindow. The owner, if any, is active again and
// drawn whole before it returns.
void DestroyDialogWindow(core::WindowRecord& dialog);

// --- Window operations ------------------------------------------------------

// The platform's own default processing of `message` for `window`, for a
// backend on a platform that has one (it sets `result` and returns true);
// false leaves the message to the core's default processing.
bool PlatformDefault(core::WindowRecord& window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result);

// Has the window's pending painting done and seen by the display before it
// returns, waiting for the paint itself, with a bound.
void RepaintNow(core::WindowRecord& window);

// Names `window` for screen readers (platform::SetAccessibleName); the
// record has its native window.
void SetAccessibleName(core::WindowRecord& window, const std::wstring& name);

// Gives the keyboard focus to `control`.
void FocusControl(core::WindowRecord& control);

// The handle of the control of this process that has the keyboard focus,
// or null.
HWND FocusedWindow();

// Starts moving the window as the platform's Move command does: it follows
// the pointer (and the arrow keys) until a click or Return puts it down.
void BeginMove(core::WindowRecord& window);

// Minimises and restores a top-level window.
void Minimize(core::WindowRecord& window);
void Restore(core::WindowRecord& window);

// Whether the window is minimised.
bool IsIconic(const core::WindowRecord& window);

// Client area size (left and top 0), the window's rectangle on the screen,
// and the client area's origin on the screen.
RECT ClientRect(const core::WindowRecord& window);
RECT WindowRect(const core::WindowRecord& window);
POINT ClientOrigin(const core::WindowRecord& window);

// --- System menu and icons --------------------------------------------------

// Fills `menu` with the default items of the window's system menu (the
// core's, for a dialog with WS_SYSMENU).
void FillDefaultSystemMenu(CMenu& menu);

// The program changed `window.systemMenu`; the menu shows it from now on.
void SystemMenuChanged(core::WindowRecord& window);

// Opens the system menu of `window` from the keyboard, its first item
// selected; choosing an item sends WM_SYSCOMMAND with its id after the menu
// has closed.
void PopUpSystemMenu(core::WindowRecord& window);

// Icon group `id` of the module's resources at the standard and the small
// size; null when there is none. Shared for the whole run, never destroyed.
HICON LoadIconResource(UINT id);

// Shows `window.bigIcon` and `window.smallIcon` where the platform shows a
// window's icons (title bar, task bar, window switcher).
void IconsChanged(core::WindowRecord& window);

// --- Painting ---------------------------------------------------------------

// A device context for the client area of `window`: the paint in progress
// when called inside WM_PAINT, else one that paints the window directly.
// Null when the window cannot be painted. EndPaint undoes it.
HDC BeginPaint(core::WindowRecord& window);
void EndPaint(core::WindowRecord& window, HDC dc);

// Draws `icon` at the standard icon size with its top-left corner at (x, y).
bool DrawIcon(HDC dc, int x, int y, HICON icon);

// The default WM_PAINT: the window paints itself as the toolkit would.
void DefaultPaint(core::WindowRecord& window);

// Fills the context with the window's background; false when it cannot.
bool EraseBackground(core::WindowRecord& window, HDC dc);

// --- File dialog --------------------------------------------------------------

struct FileDialogRequest {
    bool open = true;
    std::wstring defaultExtension; // added to a chosen name that has none
    std::wstring fileName;         // the name proposed when saving
    DWORD flags = 0;
    std::vector<CFileDialog::Filter> filters;
    core::WindowRecord* owner = nullptr;
};

// Runs the platform's file dialog modal over `request.owner`, kept on the
// screen; the chosen path in the backend's wide text (lossless: see
// FileNameFromWide), or nothing when the user cancelled. The owner is drawn
// whole again before it returns.
std::optional<std::wstring> RunFileDialog(const FileDialogRequest& request);

// --- Text ---------------------------------------------------------------------

// The bytes the file system stores for a path the file dialog returned: the
// exact inverse of how the backend decodes file names, whatever the C locale.
std::string FileNameFromWide(const wchar_t* path);

} // namespace platform::backend
