// Linked into a test build of the viewer: reports, on standard error, what
// is still alive when SDL shuts down and when the application object has
// gone, so a test can check the order of the process end.
#include "platform/WinApp.h"
#include "trace/TraceFacility.h"

#include <SDL.h>

#include <cstdio>

extern "C" void __real_SDL_Quit();

extern "C" void __wrap_SDL_Quit() {
    std::fprintf(stderr, "[probe] SDL_Quit app=%d trace=%d\n", AfxGetApp() != nullptr,
                 trace::IsUp());
    __real_SDL_Quit();
}

namespace {

// Made after the trace facility and before the application object, so it
// is destroyed between the two.
struct AfterApplication {
    ~AfterApplication() {
        std::fprintf(stderr, "[probe] app gone app=%d trace=%d\n", AfxGetApp() != nullptr,
                     trace::IsUp());
    }
};

[[gnu::init_priority(QUORVEL_TRACE_INIT_PRIORITY + 1)]] AfterApplication s_afterApplication;

} // namespace
