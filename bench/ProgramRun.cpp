#include "ProgramRun.h"

#include "ViewerSession.h"
#include "WindowWatch.h"

#include <cstdio>

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kWindowTimeout = 10s;

std::vector<std::string> ProbeEnv(const ProbeSetup& probe) {
    std::remove(probe.logPath.c_str());
    return {"LD_PRELOAD=" + probe.module, "QUORVEL_FRAME_PROBE=" + probe.logPath};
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

ProgramRun RunViewer(const std::string& viewer, const std::vector<std::string>& env,
                     const std::string& file, int frames, const ProbeSetup& probe) {
    ProgramRun run;
    std::vector<std::string> fullEnv = ProbeEnv(probe);
    fullEnv.insert(fullEnv.end(), {"GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"});
    fullEnv.insert(fullEnv.end(), env.begin(), env.end());
    testsupport::ViewerSession session(viewer, fullEnv);
    bool played = false;
    if (session.WaitForDialog(kWindowTimeout)) {
        run.startupMs = session.DialogMap().atMs - session.process().StartMs();
        played = session.Play(file) && WaitForProbeCalls(probe.logPath, "SDL_DisplayYUVOverlay",
                                                         frames, frames * 80.0 + 10000);
        if (played)
            run.atLastFrame = ReadResidentSet(session.process().Pid());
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
