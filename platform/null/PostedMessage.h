// The script's queue as the modal loops see it.
#pragma once

namespace platform::backend {

// Runs the first step not yet run; false when there is none.
bool RunNextStep();

} // namespace platform::backend
