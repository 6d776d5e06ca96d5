#include "TerminationSignals.h"

#include <csignal>

namespace platform::backend {
namespace {

// The process holds nothing that outlives it (the X server drops its
// connections), so ending it the way the signal itself would is enough; the
// default disposition is restored first so the exit status tells the signal.
void EndBySignal(int signalNumber) {
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

void InstallTerminationSignals() {
    struct sigaction action = {};
    action.sa_handler = EndBySignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace platform::backend
