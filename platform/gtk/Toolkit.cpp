// Toolkit start-up: X11 backend, the dialog font alias, the layer's styles.
#include "Backend.h"
#include "Diagnose.h"
#include "DisplayLoss.h"
#include "GtkBackend.h"
#include "ToolkitEnvironment.h"
#include "VideoHost.h"

#include <fontconfig/fontconfig.h>
#include <gdk/gdkx.h>

namespace platform::backend {
namespace {

// The dialog templates ask for the Song face by its Chinese name; Debian's
// AR PL UMing is that face.
constexpr char kFontAlias[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>宋体</family>
    <prefer><family>AR PL UMing CN</family></prefer>
  </alias>
</fontconfig>
)";

// The frame and the title bar take their colours from the theme's own, so
// that a dark or high-contrast theme keeps the caption readable on its bar.
constexpr char kStyles[] = R"(
.qv-frame { border: 1px solid mix(@theme_fg_color, @theme_bg_color, 0.4); }
.qv-titlebar {
  background-color: mix(@theme_bg_color, @theme_selected_bg_color, 0.15);
  color: @theme_fg_color;
  padding: 1px 2px 1px 4px;
}
.qv-titlebar label { padding: 0 4px; color: @theme_fg_color; }
.qv-titlebar button.qv-closebox { color: @theme_fg_color; }
button.qv-closebox { padding: 0 6px; min-height: 0; min-width: 0; border-radius: 0; }
button.qv-push { padding: 0 2px; min-height: 0; min-width: 0; }
)";

void LoadFontAlias() {
    FcConfig* config = FcConfigGetCurrent();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontAlias), FcTrue);
}

void InstallStyles() {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kStyles, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

int g_toolkitState = -1; // not tried, failed (0), up (1)

} // namespace

bool StartToolkit() {
    if (g_toolkitState < 0) {
        UseTheHostsWindowSystem();
        SettleToolkitEnvironment();
        // No window of ours draws with OpenGL; left on, GDK probes GLX at
        // start-up and maps a software GL driver of some 50 MB that is never
        // used. A GDK_GL set by the user still wins.
        g_setenv("GDK_GL", "disable", FALSE);
        LoadFontAlias();
        g_toolkitState = gtk_init_check(nullptr, nullptr) ? 1 : 0;
        if (g_toolkitState == 1) {
            InstallStyles();
            EndOnDisplayLoss(gdk_display_get_default());
        } else {
            const char* display = g_getenv("DISPLAY");
            core::Diagnose(display ? std::string("cannot open the X display ") + display
                                   : std::string("cannot open the X display (DISPLAY is not set)"));
        }
    }
    return g_toolkitState == 1;
}

bool ToolkitFailed() {
    return g_toolkitState == 0;
}

HWND HandleFromXid(unsigned long xid) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(xid));
}

HWND HandleOf(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && GDK_IS_X11_WINDOW(window) ? HandleFromXid(gdk_x11_window_get_xid(window))
                                               : nullptr;
}

unsigned long XidFromHandle(HWND hWnd) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hWnd));
}

bool RunUntilFor(bool (*done)(void*), void* data, int timeoutMs) {
    bool expired = false;
    const guint timer = g_timeout_add(
        static_cast<guint>(timeoutMs),
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done(data) && !expired)
        g_main_context_iteration(nullptr, TRUE);
    if (!expired)
        g_source_remove(timer);
    return done(data);
}

void Flush() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    gdk_display_sync(display);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    gdk_display_sync(display);
}

} // namespace platform::backend
