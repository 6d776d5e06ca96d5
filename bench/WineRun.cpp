#include "WineRun.h"

#include "WindowWatch.h"
#include "WineViewer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> WineEnv(const WineSetup& setup) {
    return {"WINEPREFIX=" + setup.prefix, "WINEARCH=win32", "WINEDEBUG=-all"};
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The processes whose environment names the prefix: every Wine process of
// it inherits WINEPREFIX, the server included.
WineCost CostOfPrefix(const std::string& prefix) {
    WineCost cost;
    const std::string mark = "WINEPREFIX=" + prefix + '\0';
    const double tickMs = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environ = '\0' + ReadWhole(entry.path() / "environ");
        if (environ.find('\0' + mark) == std::string::npos)
            continue;
        // utime and stime are fields 14 and 15, after the command's
        // parenthesised name.
        const std::string stat = ReadWhole(entry.path() / "stat");
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(nameEnd + 2));
        std::string field;
        for (int n = 3; n < 14 && fields >> field; ++n) {
        }
        double user = 0;
        double system = 0;
        fields >> user >> system;
        const int pid = std::stoi(name);
        const long peakKb = testsupport::StatusKilobytes(pid, "VmHWM");
        cost[pid] = {(user + system) * tickMs, static_cast<double>(std::max(peakKb, 0L)) / 1024.0};
    }
    return cost;
}

// Ends the prefix's server and everything of Wine's that runs in it, and
// waits until they are gone.
void EndWine(const WineSetup& setup) {
    testsupport::Process({"wineserver", "-k"}, WineEnv(setup)).Wait(20s);
    testsupport::Process({"wineserver", "-w"}, WineEnv(setup)).Wait(20s);
}

// Wine shows its windows unmanaged (the prefix says so), as override-redirect
// windows of the root.
double DialogShownMs(testsupport::WindowWatch& watch, const testsupport::WineViewer& viewer) {
    for (;;) {
        const auto popup = watch.WaitForPopup(0ms);
        if (popup.window == 0)
            return 0;
        if (popup.window == viewer.Dialog())
            return popup.atMs - viewer.process().StartMs();
    }
}

// SDL clears the host black; a frame of the test source is not.
bool ShowsAFrame(const testsupport::WineViewer& viewer) {
    const std::vector<std::uint32_t> pixels = viewer.HostPixels();
    return std::any_of(pixels.begin(), pixels.end(),
                       [](std::uint32_t pixel) { return pixel != 0; });
}

} // namespace

double PeakRssMb(const WineCost& cost) {
    double sum = 0;
    for (const auto& [pid, process] : cost)
        sum += process.peakRssMb;
    return sum;
}

double CpuMsBetween(const WineCost& earlier, const WineCost& later) {
    double sum = 0;
    for (const auto& [pid, process] : later) {
        const auto before = earlier.find(pid);
        sum += process.cpuMs - (before != earlier.end() ? before->second.cpuMs : 0);
    }
    return sum;
}

bool MakeWinePrefix(const WineSetup& setup) {
    return RunToEnd({setup.harness, "create", setup.prefix}).succeeded;
}

WineRun RunViewerUnderWine(const WineSetup& setup, const std::string& file, int frames,
                           const std::string& logPath) {
    WineRun run;
    {
        testsupport::WindowWatch watch;
        testsupport::WineViewer viewer({"wine", setup.shipped}, WineEnv(setup));
        if (viewer.WaitForDialog(60s)) {
            run.coldStartupMs = DialogShownMs(watch, viewer);
            // Its host stays black until the first frame, and its dialog
            // answers a ping again once the playback, which holds its
            // thread, is over.
            run.shippedPlayed = viewer.Play(file) &&
                                testsupport::WaitUntil([&] { return ShowsAFrame(viewer); }, 20s) &&
                                viewer.Answers(frames * 80ms + 10s);
            run.shippedAtEnd = CostOfPrefix(setup.prefix);
        }
        viewer.KeyTo("Escape");
        viewer.Wait(20s);
        run.shippedPeakRssMb = viewer.process().Cost().peakRssMb;
    }
    // Wine's server stays for a few seconds after its last program: the
    // second start finds it running.
    std::remove(logPath.c_str());
    std::vector<std::string> env = WineEnv(setup);
    env.push_back("QUORVEL_FRAME_PROBE=" + testsupport::WinePath(logPath));
    bool played = false;
    bool ended = false;
    {
        testsupport::WindowWatch watch;
        testsupport::WineViewer viewer({"wine", setup.probed}, env);
        if (viewer.WaitForDialog(60s)) {
            run.viewer.startupMs = DialogShownMs(watch, viewer);
            played =
                viewer.Play(file) && WaitForProbeCalls(logPath, "SDL_DisplayYUVOverlay", 1, 10000);
            run.atFirstFrame = CostOfPrefix(setup.prefix);
            run.firstFrameSeenMs = testsupport::NowMs();
            played = played && WaitForProbeCalls(logPath, "SDL_DisplayYUVOverlay", frames,
                                                 frames * 80.0 + 10000);
            run.atLastFrame = CostOfPrefix(setup.prefix);
            run.lastFrameSeenMs = testsupport::NowMs();
            viewer.KeyTo("Escape");
        }
        ended = viewer.Wait(20s) == 0;
        run.viewer.cost = viewer.process().Cost();
    }
    EndWine(setup);
    run.viewer.calls = ReadProbeLog(logPath);
    run.viewer.completed = played && ended;
    return run;
}

} // namespace bench
