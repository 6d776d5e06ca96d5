#include "trace/TraceFacility.h"

#include "trace/TraceCallSite.h"

#include <atomic>

namespace trace {
namespace {

std::atomic<bool> g_up{false};

} // namespace

TraceFacility::TraceFacility() noexcept {
    SetSwitches(Switches{});
    g_up.store(true);
}

TraceFacility::~TraceFacility() {
    g_up.store(false);
}

bool IsUp() noexcept {
    return g_up.load();
}

} // namespace trace
