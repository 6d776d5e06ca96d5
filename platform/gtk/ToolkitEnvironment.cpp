#include "ToolkitEnvironment.h"

#include <glib.h>

#include <string>

namespace platform::backend {
namespace {

// GDK opens only the backends GDK_BACKEND names that are also allowed, and
// the host allows X11 alone: any other value leaves none to open, and the
// X display would be blamed for it.
void OpenX11WhateverGdkBackendSays() {
    g_setenv("GDK_BACKEND", "x11", TRUE);
}

bool IsSocket(const std::string& path) {
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) &&
           !g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR) &&
           !g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

// With no session bus to find (neither in DBUS_SESSION_BUS_ADDRESS nor at
// the user's runtime folder), GIO and D-Bus start one of their own through
// whatever "dbus-launch" is first on PATH, and that bus outlives the
// program. An address no library can connect to keeps them from it; the
// settings then live in memory, as they could not be written anyway.
void StartNoSessionBus() {
    if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr)
        return;
    if (const char* runtime = g_getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && IsSocket(std::string(runtime) + "/bus"))
        return;
    g_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", TRUE);
    g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
}

} // namespace

void SettleToolkitEnvironment() {
    OpenX11WhateverGdkBackendSays();
    StartNoSessionBus();
}

} // namespace platform::backend
