#include "ClientSlots.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

namespace testsupport {

ClientSlots::ClientSlots() {
    // Xlib writes the server's refusal to standard error; the one it gives
    // here, where the refusal is the point, says nothing.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
        dup2(fileno(null), STDERR_FILENO);
        std::fclose(null);
    }
    while (Display* display = XOpenDisplay(nullptr))
        connections_.push_back(display);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
}

ClientSlots::~ClientSlots() {
    Release();
}

// The server frees a slot once it reads the end of its connection. It sees
// that end together with a request sent after it, and answers the request
// only once it has dealt with all it saw: the answer means the slot is free.
void ClientSlots::Leave(int count) {
    for (; count > 0 && !connections_.empty(); --count) {
        XCloseDisplay(connections_.back());
        connections_.pop_back();
    }
    if (!connections_.empty())
        XSync(connections_.back(), False);
}

void ClientSlots::Release() {
    Leave(Taken());
}

} // namespace testsupport
