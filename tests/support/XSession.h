// Helpers for tests that drive real windows on the test's own X server:
// processes, xdotool input, windows by name, pixels read back from the
// screen. Every wait is bounded.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using namespace std::chrono_literals;

// A child process started with posix_spawnp; killed on destruction if it
// is still running.
class Process {
  public:
    explicit Process(const std::vector<std::string>& argv,
                     const std::vector<std::string>& extraEnv = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool Started() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    // The exit status, or nothing when the process has not ended in time
    // (-signal when it was killed by a signal).
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Kill();

  private:
    int pid_ = -1;
    std::optional<int> status_;
};

// Runs xdotool with `args` and returns its exit status.
int Xdotool(const std::vector<std::string>& args);
// Keys as xdotool names them ("Return", "alt+F4"), sent to the focused
// window.
int Key(const std::string& keys);
int ClickAt(int x, int y, int button = 1);

// Polls `condition` every few milliseconds, running `pump` between polls,
// until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& pump = {});

// X access through a connection of the helper's own.
unsigned long FindWindowByName(const std::string& name, std::chrono::milliseconds timeout);
struct WindowGeometry {
    int x = 0; // on the root window
    int y = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    unsigned long visual = 0;
    bool viewable = false;
};
std::optional<WindowGeometry> GeometryOf(unsigned long window);
int RootDepth();
unsigned long RootVisual();
// 0xRRGGBB of the screen at (x, y) of the root window.
std::uint32_t PixelAt(int x, int y);
// Saves the screen (or a part) as a PNG through ImageMagick's import.
bool SaveScreenshot(const std::string& path, unsigned long window = 0);

} // namespace testsupport
