// The viewer run the way its user runs it: its own process on the test's X
// server, driven through its windows with real input, its pixels read back
// from the screen and its standard error (the trace) kept in a file. Its
// windows are watched from before it starts (WindowWatch).
//
//   testsupport::ViewerSession viewer(QUORVEL_VIEWER);
//   ASSERT_TRUE(viewer.WaitForDialog());
//   ASSERT_TRUE(viewer.Play("/tmp/clip.yuv"));
//   auto pixels = viewer.HostPixels();
#pragma once

#include "XSession.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ViewerSession {
  public:
    // Starts `executable` with a home folder of its own, `env` on top
    // (Process's rules: "NAME=value" sets, a bare "NAME" removes), `args`
    // on its command line and the descriptors `closed` closed (standard
    // error among them leaves Trace() empty).
    explicit ViewerSession(const std::string& executable, const std::vector<std::string>& env = {},
                           const std::vector<std::string>& args = {},
                           const std::vector<int>& closed = {});
    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;
    ~ViewerSession();

    // Waits until the main dialog is on the screen with its controls and
    // its icon, and finds its host control, the dialog's largest child
    // window.
    bool WaitForDialog(std::chrono::milliseconds timeout = kStepBound);
    unsigned long Dialog() const { return dialog_; }
    // The dialog's first map: when it came, and what it had then.
    const WindowWatch::Mapped& DialogMap() const { return dialogMap_; }
    const WindowGeometry& Host() const { return host_; }
    // 0xRRGGBB of the host control, row by row.
    std::vector<std::uint32_t> HostPixels() const;
    // The same of what the host holds, whether or not the screen shows it
    // yet (a compositing manager puts it there later).
    std::vector<std::uint32_t> HostPixelsHeld() const;

    // Focuses the main dialog and sends it `keys` (xdotool names).
    void KeyToDialog(const std::string& keys);
    // Enter on the main dialog; the file chooser's window, or 0 when none
    // came up in time.
    unsigned long OpenFileChooser(std::chrono::milliseconds timeout = kStepBound);
    // Pastes `path` into the open chooser's location entry and confirms it.
    // True when the chooser then went away. `timeout` bounds each of the
    // steps' waits (a viewer run under valgrind needs long ones).
    bool ChooseFile(const std::string& path, std::chrono::milliseconds timeout = kStepBound) {
        return PasteIntoChooser(path, timeout) && ConfirmChooser(timeout);
    }
    // The two steps of ChooseFile. A single Enter confirms: the chooser takes
    // the name at once, and a second one would reach the main dialog and
    // open the chooser again.
    bool PasteIntoChooser(const std::string& path, std::chrono::milliseconds timeout = kStepBound);
    // Waits for the open chooser's location entry to hold `path`.
    bool ChooserEntryComesToHold(const std::string& path,
                                 std::chrono::milliseconds timeout = kStepBound);
    bool ConfirmChooser(std::chrono::milliseconds timeout = kStepBound);
    // Escape in the open chooser; true when it went away.
    bool CancelFileChooser(std::chrono::milliseconds timeout = kStepBound);
    bool Play(const std::string& path) { return OpenFileChooser() != 0 && ChooseFile(path); }

    // Whether the viewer's main loop answers a ping within `timeout`: it has
    // taken every key sent before, and no playback runs (a playback holds
    // the loop until its end). Right after the chooser goes the loop still
    // runs a little, giving the focus back to the dialog, before the chosen
    // file plays: wait first for a frame that only this playback shows (not
    // one like the picture before it) or for the viewer's line about the
    // file.
    bool Answers(std::chrono::milliseconds timeout = kStepBound);

    // What the viewer wrote to standard error so far, without the
    // toolkit's own log records.
    std::string Trace() const;
    // The toolkit's warnings and criticals among them (Gtk-, Gdk-, GLib-),
    // one a line. A session with any fails the test it ran in when it ends.
    std::string ToolkitWarnings() const;
    Process& process() { return process_; }
    std::optional<int> Wait(std::chrono::milliseconds timeout) { return process_.Wait(timeout); }

  private:
    bool ChooserGone(std::chrono::milliseconds timeout);
    // Answers() through the chooser's window.
    bool ChooserAnswers(std::chrono::milliseconds timeout = kStepBound);
    // What the chooser's location entry holds; empty when the chooser does
    // not answer.
    std::string EntryText(std::chrono::milliseconds timeout);
    std::string RawTrace() const;

    std::string home_;
    std::string tracePath_;
    WindowWatch watch_; // before the process, so that none of its windows is missed
    Process process_;
    unsigned long dialog_ = 0;
    WindowWatch::Mapped dialogMap_;
    unsigned long chooser_ = 0;
    WindowGeometry host_;
};

// Whether a viewable window named `name` is on the screen.
bool WindowShown(const std::string& name);

// Where a session's unknown toolkit warnings go when it ends: standard error
// unless a handler is set (null sets that back). The tests' main
// (quorvel_test_main) sets one that fails the running test; the benchmark
// carries no test framework.
using ViewerWarningsHandler = void (*)(const std::string& warnings);
void SetViewerWarningsHandler(ViewerWarningsHandler handler);

} // namespace testsupport
