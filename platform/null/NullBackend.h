// The framework layer's backend with no windowing system: the contract of
// core/Backend.h kept as records only, so that the core's own rules can be
// tested without a display, in the time the rules themselves take. Input is
// a script: what a test posts runs, in order, inside the modal loops.
//
// Maps:
//  [x] dialogs (DialogWindow): the template's controls as records with
//      handles of their own, at their template places in pixels of a fixed
//      nominal font (kNominalFont); an icon control is the standard icon size
//  [x] modal runs (ModalLoop): a nested loop that runs the posted steps in
//      order, nested runs taking theirs from the same queue; a run whose
//      script runs out ends with kScriptRanOut
//  [x] input (PostedMessage): messages, the dialog manager's keys, clicks
//      and system-menu choices posted to a window; a posted step for a window
//      that has gone does nothing
//  [x] window state (WindowQueries): focus, minimised, rectangles on a
//      nominal screen of kScreenWidth x kScreenHeight, a dialog centred on
//      its owner or on that screen, with no frame around its client area
//  [x] the system menu (SystemMenu): the Move and Close items, with the GTK
//      backend's texts (PlatformTexts); opened by the keyboard until a
//      choice or another window closes it
//  [x] painting (Painting): UpdateWindow sends WM_PAINT to a shown window;
//      paint contexts that draw nothing
//  [x] icons (Icons): a handle for each icon group of the module's resources
//  [x] the file dialog (FileDialog): answered by the script; the request kept
//  [x] file names are one byte a character (FileNameText)
//  [x] names for screen readers kept with the control (AccessibleName)
// Does not map:
//  [ ] moving windows, Tab between controls, mnemonics
#pragma once

#include "Backend.h"
#include "DialogKeys.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::backend {

// What a modal run returns when its script ran out before the dialog ended.
inline constexpr int kScriptRanOut = -98;

// The dialog font of every dialog: its 52 letters measure 312 pixels, its
// lines are 12 apart.
inline constexpr int kNominalFontLetters = 312;
inline constexpr int kNominalFontLine = 12;
inline constexpr int kStandardIconSize = 32;
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// Runs `step` once the modal loop reaches it, after what was posted before.
void PostStep(std::function<void()> step);
// Posts `message` to `window`.
void PostMessageTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a key with a meaning to the dialog manager to the dialog `dialog`.
void PostDialogKey(HWND dialog, core::DialogKey key);
// Posts a click on the push button `control`: ignored when it is disabled.
void PostClick(HWND control);
// Posts the choice of the item at `position` of the open system menu, which
// closes it; ignored when no menu is open.
void PostSystemMenuChoice(int position);
// Forgets every step not yet run.
void ClearScript();

// The window whose system menu is open, or null.
HWND OpenSystemMenu();
// The name the program gave `control` for screen readers; empty without one.
std::wstring AccessibleNameOf(HWND control);
// How many times a dialog was shown since the process started.
unsigned DialogsShown();

// The answer the next file dialog gives: a path, or nothing to cancel. Used
// once; without one the file dialog is cancelled.
void AnswerNextFileDialog(std::optional<std::wstring> path);
// What the last file dialog was asked for.
const FileDialogRequest& LastFileDialogRequest();

} // namespace platform::backend
