#include "XServerPid.h"

#include <X11/Xlib.h>
#include <sys/socket.h>

namespace bench {

int XServerPid() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool told =
        getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    XCloseDisplay(display);
    return told ? peer.pid : 0;
}

} // namespace bench
