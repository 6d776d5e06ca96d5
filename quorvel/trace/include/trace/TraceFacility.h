// Lifetime of the trace facility. The program defines one TraceFacility with a
// static-initialisation priority ahead of every other static object, so it is
// set up before the application object and taken down after it, whatever the
// link order.
#pragma once

namespace trace {

class TraceFacility {
  public:
    TraceFacility() noexcept;
    ~TraceFacility();
    TraceFacility(const TraceFacility&) = delete;
    TraceFacility& operator=(const TraceFacility&) = delete;
};

// True between the facility's set-up and its take-down.
bool IsUp() noexcept;

} // namespace trace

// Priority for the one TraceFacility object; lower runs first.
#define QUORVEL_TRACE_INIT_PRIORITY 101
