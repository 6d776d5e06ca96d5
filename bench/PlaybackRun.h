// The measured side of the benchmark, run in a process of its own so that
// its CPU time and peak memory are the playback's alone: an X window, the
// playback core's set-up and one playback of the file.
#pragma once

namespace bench {

// Plays the file and prints "frames=<n> work_ms=<median> period_ms=<mean>"
// on standard output. Returns the process's exit status.
int PlaybackRun(const char* path, bool sleeps);

} // namespace bench
