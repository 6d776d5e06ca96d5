#include "ProgramRun.h"

#include "ViewerSession.h"
#include "WindowWatch.h"

#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kWindowTimeout = 10s;

std::vector<std::string> ProbeEnv(const ProbeSetup& probe) {
    std::remove(probe.logPath.c_str());
    return {"LD_PRELOAD=" + probe.module, "QUORVEL_FRAME_PROBE=" + probe.logPath};
}

// The probe writes frame n's line at the start of the wait after it; each
// write to the log is an inotify event.
bool WaitForFrames(const std::string& log, int frames) {
    const double deadline = testsupport::NowMs() + frames * 80.0 + 10000;
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0)
        return false;
    // The probe creates the log with the first line it writes.
    const std::string folder = log.substr(0, log.rfind('/'));
    inotify_add_watch(watch, folder.c_str(), IN_MODIFY | IN_CREATE);
    bool shown = false;
    for (;;) {
        if (CountProbeCalls(log, "SDL_DisplayYUVOverlay") >= static_cast<std::size_t>(frames)) {
            shown = true;
            break;
        }
        const double left = deadline - testsupport::NowMs();
        pollfd changed{watch, POLLIN, 0};
        if (left <= 0 || poll(&changed, 1, static_cast<int>(left) + 1) <= 0)
            break;
        alignas(inotify_event) char events[4096];
        while (read(watch, events, sizeof events) > 0) {
        }
    }
    close(watch);
    return shown;
}

} // namespace

Finished RunToEnd(const std::vector<std::string>& argv) {
    testsupport::Process::Options options;
    options.quiet = true;
    options.captureOutput = true;
    testsupport::Process process(argv, options);
    Finished finished;
    finished.succeeded = process.Wait(10min) == 0;
    finished.cost = process.Cost();
    finished.output = process.Output();
    return finished;
}

ProgramRun RunViewer(const std::string& viewer, const std::string& file, int frames,
                     const ProbeSetup& probe) {
    ProgramRun run;
    std::vector<std::string> env = ProbeEnv(probe);
    env.insert(env.end(), {"GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"});
    testsupport::ViewerSession session(viewer, env);
    bool played = false;
    if (session.WaitForDialog(kWindowTimeout)) {
        run.startupMs = session.DialogMap().atMs - session.process().StartMs();
        played = session.Play(file) && WaitForFrames(probe.logPath, frames);
        // Keys wait in the queue while a file plays; this one ends the run
        // once the last frame's wait is over.
        session.KeyToDialog("Escape");
    }
    const bool ended = session.Wait(kWindowTimeout) == 0;
    run.cost = session.process().Cost();
    run.calls = ReadProbeLog(probe.logPath);
    run.completed = played && ended;
    return run;
}

ProgramRun RunPlayer(const std::vector<std::string>& argv, const ProbeSetup& probe,
                     std::chrono::milliseconds timeout) {
    ProgramRun run;
    testsupport::WindowWatch watch;
    testsupport::Process::Options options;
    options.env = ProbeEnv(probe);
    options.quiet = true;
    testsupport::Process player(argv, options);
    const testsupport::WindowWatch::Mapped window = watch.WaitForMap("", kWindowTimeout);
    if (window.window != 0)
        run.startupMs = window.atMs - player.StartMs();
    const bool ended = player.Wait(timeout) == 0;
    if (!ended) {
        player.Kill();
        player.Wait(2s);
    }
    run.cost = player.Cost();
    run.calls = ReadProbeLog(probe.logPath);
    run.completed = window.window != 0 && ended;
    return run;
}

} // namespace bench
