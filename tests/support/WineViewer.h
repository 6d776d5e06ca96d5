// The Windows build's viewer run under Wine the way its user runs it, on the
// caller's X server: driven with real keys and clicks through XTEST with the
// pointer over the window they are for, its host's pixels read back from the
// screen and its standard error (the trace) kept in a file.
#pragma once

#include "WindowWatch.h"
#include "XSession.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using namespace std::chrono_literals;

// The path by which a program under Wine names a file of this machine.
std::string WinePath(const std::string& path);

class WineViewer {
  public:
    // Runs `command` (which starts the viewer under Wine, e.g. through
    // wine-prefix.sh run) with `env` on top of ours. The trace's folder is
    // the program's TMPDIR: a prefix copy made there is ended and removed
    // with it.
    explicit WineViewer(const std::vector<std::string>& command,
                        const std::vector<std::string>& env = {});
    WineViewer(const WineViewer&) = delete;
    WineViewer& operator=(const WineViewer&) = delete;
    ~WineViewer();

    // Waits for the main dialog and finds its host control: the black area
    // SDL has cleared in it.
    bool WaitForDialog(std::chrono::milliseconds timeout = kStepBound);
    unsigned long Dialog() const { return dialog_; }
    const WindowGeometry& DialogGeometry() const { return dialogGeometry_; }
    const WindowGeometry& Host() const { return host_; }
    std::vector<std::uint32_t> HostPixels() const;
    // A point of the dialog's client area given in its template's dialog
    // units, on the screen (measured from the host control).
    std::pair<int, int> DialogPoint(int dluX, int dluY) const;
    // The pixels a horizontal and a vertical dialog unit take.
    std::pair<double, double> PixelsPerDialogUnit() const { return {pixelsPerX_, pixelsPerY_}; }

    // `keys` (xdotool names) with the pointer over `window` (the dialog
    // when 0).
    void KeyTo(const std::string& keys, unsigned long window = 0);
    // Enter on the main dialog; the file dialog's window, or 0.
    unsigned long OpenFileDialog(std::chrono::milliseconds timeout = kStepBound);
    // Types `windowsPath` into the open file dialog and confirms it; true
    // when the file dialog then went away.
    bool ChooseFile(const std::string& windowsPath);
    // Opens `windowsFolder` in the open file dialog, then, from its list,
    // the first entry `levels` times over (a folder is entered, a file
    // chosen): the way to names that xdotool cannot type into Wine.
    bool ChooseFirstEntries(const std::string& windowsFolder, int levels);
    bool Play(const std::string& path) {
        return OpenFileDialog() != 0 && ChooseFile(WinePath(path));
    }
    // Waits for a window titled `name` to be shown; 0 when none came.
    static unsigned long WaitForWindow(const std::string& name, std::chrono::milliseconds timeout);

    // What the viewer wrote to standard error, without Wine's own lines.
    std::string Trace() const;
    // Waits until the trace holds `text`.
    bool WaitForTrace(const std::string& text, std::chrono::milliseconds timeout);
    std::optional<int> Wait(std::chrono::milliseconds timeout) { return process_.Wait(timeout); }
    const Process& process() const { return process_; }
    // Whether the dialog's thread answers a ping within `timeout`: it has
    // taken the input sent before, and no playback holds it. Right after the
    // file dialog goes, it still answers before the file plays.
    bool Answers(std::chrono::milliseconds timeout = kStepBound) {
        return watch_.Ping(dialog_, timeout);
    }

  private:
    // Types `typed` into the file name box and confirms it, then presses
    // `thenKeys`; true when the file dialog then went away.
    bool ConfirmInFileDialog(const std::string& typed, const std::vector<std::string>& thenKeys);

    std::string tracePath_;
    WindowWatch watch_; // before the process, so that none of its windows is missed
    Process process_;
    unsigned long dialog_ = 0;
    unsigned long fileDialog_ = 0;
    WindowGeometry dialogGeometry_;
    WindowGeometry host_;
    double pixelsPerX_ = 0;
    double pixelsPerY_ = 0;
};

} // namespace testsupport
