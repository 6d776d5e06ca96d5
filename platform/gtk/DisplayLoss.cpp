#include "DisplayLoss.h"

#include "Diagnose.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <gdk/gdkx.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::backend {
namespace {

constexpr int kDisplayLostStatus = 1;

int g_connection = -1;
std::string g_displayName;
XErrorHandler g_nextErrorHandler = nullptr;

// Whether the X server has closed the toolkit's connection. Seen on the
// socket itself, whatever unread events still wait in it.
bool ConnectionClosed() {
    pollfd connection{g_connection, POLLRDHUP, 0};
    return poll(&connection, 1, 0) == 1 &&
           (connection.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

[[noreturn]] void EndForLostDisplay() {
    static bool ending = false;
    if (ending) // an exit-time handler met the dead connection again
        _exit(kDisplayLostStatus);
    ending = true;
    core::Diagnose("lost the connection to the X display " + g_displayName);
    std::exit(kDisplayLostStatus);
}

// Xlib's handler for a connection that has failed: the toolkit's own would
// end the process without its exit-time handlers.
int OnIoError(Display*) {
    EndForLostDisplay();
}

// While a file plays no toolkit event is read, but SDL's drawing into the
// host control, whose window the server destroyed with the connection,
// brings an X error on SDL's own connection every frame, which SDL hands on
// here. Ending the process in the middle of the library's wait for a reply
// would leave SDL's exit-time shutdown waiting on that connection for ever;
// with its reading side shut, the library reports the connection as failed
// instead, through OnIoError, on its way out of the wait. Every other error
// goes on to the toolkit's handler, as before.
int OnError(Display* display, XErrorEvent* error) {
    if (!ConnectionClosed())
        return g_nextErrorHandler ? g_nextErrorHandler(display, error) : 0;
    shutdown(ConnectionNumber(display), SHUT_RD);
    return 0;
}

} // namespace

void EndOnDisplayLoss(GdkDisplay* display) {
    if (!GDK_IS_X11_DISPLAY(display) || g_connection >= 0)
        return;
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    g_connection = ConnectionNumber(xdisplay);
    g_displayName = DisplayString(xdisplay);
    XSetIOErrorHandler(OnIoError);
    g_nextErrorHandler = XSetErrorHandler(OnError);
}

} // namespace platform::backend
