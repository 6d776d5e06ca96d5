// One whole program run under quorvel-frame-probe, from its start to its end:
// the viewer driven through its dialog and file chooser the way a user
// drives it, or a player given the file on its command line.
#pragma once

#include "ProbeLog.h"
#include "Process.h"
#include "ResidentSet.h"

#include <string>
#include <vector>

namespace bench {

struct ProgramRun {
    bool completed = false; // came up, showed the file and ended
    double startupMs = 0;   // from the start to its first window being mapped
    testsupport::ProcessCost cost;
    ProbeLog calls;
    ResidentSet atLastFrame; // the viewer's, once its last frame was seen
};

struct ProbeSetup {
    std::string module;  // the probe library
    std::string logPath; // where it writes; a fresh file per run
};

// Starts the viewer with `env` on top of ours (Process's rules), waits for
// its dialog, opens `file` through the file chooser, waits until `frames`
// frames have been shown and closes the dialog with Escape.
ProgramRun RunViewer(const std::string& viewer, const std::vector<std::string>& env,
                     const std::string& file, int frames, const ProbeSetup& probe);

// Runs a player that ends by itself at the end of the file.
ProgramRun RunPlayer(const std::vector<std::string>& argv, const ProbeSetup& probe,
                     std::chrono::milliseconds timeout);

// A helper program run to its end, its standard output kept.
struct Finished {
    bool succeeded = false; // ended with status 0
    testsupport::ProcessCost cost;
    std::string output;
};
Finished RunToEnd(const std::vector<std::string>& argv);

} // namespace bench
