#include "ProgramRun.h"

#include "DelayProbe.h"
#include "WindowWatch.h"

#include <cstdio>
#include <thread>

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr double kWindowTimeoutMs = 10000;
constexpr const char* kDialogTitle = "Quorvel";
constexpr const char* kFileChooserTitle = "打开";

std::vector<std::string> ProbeEnv(const ProbeSetup& probe) {
    std::remove(probe.logPath.c_str());
    return {"LD_PRELOAD=" + probe.module, "QUORVEL_FRAME_PROBE=" + probe.logPath};
}

bool Run(const std::vector<std::string>& argv) {
    return RunChild(argv).succeeded;
}

bool KeyTo(unsigned long window, const char* keys) {
    return Run({"xdotool", "windowfocus", "--sync", std::to_string(window)}) &&
           Run({"xdotool", "key", "--clearmodifiers", keys});
}

// The chooser's location entry takes a pasted path whole; typed text races
// with its inline completion.
bool SetClipboard(const std::string& text, const std::string& folder) {
    const std::string clip = folder + "/clipboard";
    std::FILE* file = std::fopen(clip.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fputs(text.c_str(), file);
    std::fclose(file);
    // xclip stays behind to serve the selection; its output is not ours.
    Child xclip =
        StartChild({"xclip", "-selection", "clipboard", "-target", "UTF8_STRING", "-i", clip});
    return FinishChild(xclip).succeeded;
}

bool ChooseFile(WindowWatch& watch, unsigned long dialog, const std::string& file,
                const std::string& home) {
    if (!SetClipboard(file, home) || !KeyTo(dialog, "Return"))
        return false;
    const WindowWatch::Mapped chooser = watch.WaitForMap(kFileChooserTitle, kWindowTimeoutMs);
    if (chooser.window == 0)
        return false;
    // Its entry takes keys only once the chooser has settled.
    std::this_thread::sleep_for(300ms);
    // A Return that comes before the paste has landed is lost; try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (const char* keys : {"ctrl+l", "ctrl+a", "ctrl+v"}) {
            if (!KeyTo(chooser.window, keys))
                return false;
            std::this_thread::sleep_for(200ms);
        }
        if (KeyTo(chooser.window, "Return") && watch.WaitForUnmap(chooser.window, 2000))
            return true;
    }
    return false;
}

// The probe writes frame n's line at the start of the wait after it.
bool WaitForFrames(const std::string& log, int frames) {
    const double deadline = NowMs() + frames * 80.0 + 10000;
    while (CountProbeCalls(log, "SDL_DisplayYUVOverlay") < static_cast<std::size_t>(frames)) {
        if (NowMs() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

ProgramRun RunViewer(const std::string& viewer, const std::string& file, int frames,
                     const ProbeSetup& probe, const std::string& home) {
    ProgramRun run;
    WindowWatch watch;
    if (!watch.Connected())
        return run;
    std::vector<std::string> env = ProbeEnv(probe);
    env.insert(env.end(), {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                           "XDG_DATA_HOME=" + home + "/data", "XDG_CACHE_HOME=" + home + "/cache",
                           "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"});
    Child child = StartChild({viewer}, env);
    const WindowWatch::Mapped dialog = watch.WaitForMap(kDialogTitle, kWindowTimeoutMs);
    bool played = false;
    if (dialog.window != 0) {
        run.startupMs = dialog.atMs - child.startMs;
        played =
            ChooseFile(watch, dialog.window, file, home) && WaitForFrames(probe.logPath, frames);
        // Keys wait in the queue while a file plays; this one ends the run
        // once the last frame's wait is over.
        KeyTo(dialog.window, "Escape");
    }
    const bool ended = AwaitExit(child, kWindowTimeoutMs);
    run.cost = FinishChild(child);
    run.calls = ReadProbeLog(probe.logPath);
    run.completed = played && ended && run.cost.succeeded;
    return run;
}

ProgramRun RunPlayer(const std::vector<std::string>& argv, const ProbeSetup& probe,
                     double timeoutMs) {
    ProgramRun run;
    WindowWatch watch;
    Child child = StartChild(argv, ProbeEnv(probe));
    const WindowWatch::Mapped window = watch.WaitForMap("", kWindowTimeoutMs);
    if (window.window != 0)
        run.startupMs = window.atMs - child.startMs;
    const bool ended = AwaitExit(child, timeoutMs);
    run.cost = FinishChild(child);
    run.calls = ReadProbeLog(probe.logPath);
    run.completed = window.window != 0 && ended && run.cost.succeeded;
    return run;
}

} // namespace bench
