#include "Backend.h"

#include <cerrno>

namespace platform::backend {

std::string ProgramName() {
    // The C library's own record of argv[0] without its folder.
    return program_invocation_short_name;
}

} // namespace platform::backend
