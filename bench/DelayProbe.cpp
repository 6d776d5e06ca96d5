/*
 * Receives the SDL_Delay calls that the linker redirects here and adds the start and end of each
 * to one list, which Waits returns by reference. With sleeping switched off a call is still
 * recorded but returns at once.
 */
#include "DelayProbe.h"

#include <SDL.h>

#include <time.h>

extern "C" void __real_SDL_Delay(Uint32 ms);

namespace bench {
namespace {

bool g_sleeps = true;
std::vector<Wait> g_waits;

} // namespace

void SetDelaySleeps(bool sleeps) {
    g_sleeps = sleeps;
}
const std::vector<Wait>& Waits() {
    return g_waits;
}

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace bench

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    const double start = bench::NowMs();
    if (bench::g_sleeps)
        __real_SDL_Delay(ms);
    bench::g_waits.push_back({start, bench::NowMs()});
}
