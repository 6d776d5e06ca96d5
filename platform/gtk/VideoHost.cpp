#include "VideoHost.h"

#include "HostedPictureSize.h"
#include "NativeWindow.h"

#include <X11/extensions/Xcomposite.h>
#include <cstdint>
#include <gdk/gdkx.h>

namespace platform::backend {
namespace {

gboolean cb_host_draw(GtkWidget*, cairo_t*, gpointer) {
    return TRUE;
}

constexpr const char* kPictureKey = "qv-picture";

// The picture window's X id, or 0.
Window PictureWindowOf(GtkWidget* host) {
    return static_cast<Window>(
        reinterpret_cast<std::uintptr_t>(g_object_get_data(G_OBJECT(host), kPictureKey)));
}

// The picture's window at the host's origin, the size the application gave,
// in the host's visual; the host's own window clips it. It is the X
// server's alone, unknown to the toolkit, which would only keep a record of
// it. It takes the button presses on the toolkit's connection, so that the
// other library, on a connection of its own, can take none there: a click in
// the video area reaches no one, as on the host itself.
void AddPictureWindow(GtkWidget* host) {
    const auto size = core::HostedPictureSize();
    GdkWindow* parent = gtk_widget_get_window(host);
    if (!size || !parent || !GDK_IS_X11_WINDOW(parent))
        return;
    Display* display = GDK_WINDOW_XDISPLAY(parent);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
    const Window picture =
        XCreateWindow(display, GDK_WINDOW_XID(parent), 0, 0, static_cast<unsigned>(size->width),
                      static_cast<unsigned>(size->height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XMapWindow(display, picture);
    g_object_set_data(G_OBJECT(host), kPictureKey,
                      reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(picture)));
}

void cb_host_realize(GtkWidget* widget, gpointer) {
    AddPictureWindow(widget);
    SetHostBackgroundBlack(widget);
}

void cb_host_unrealize(GtkWidget* widget, gpointer) {
    const Window picture = PictureWindowOf(widget);
    if (picture == 0)
        return;
    g_object_set_data(G_OBJECT(widget), kPictureKey, nullptr);
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkDisplay* display = gdk_window_get_display(window);
    // Gone already if the server destroyed it with the host.
    gdk_x11_display_error_trap_push(display);
    XDestroyWindow(GDK_WINDOW_XDISPLAY(window), picture);
    gdk_x11_display_error_trap_pop_ignored(display);
}

// To a screen reader the host is the video it shows, not an empty panel.
// It takes no focus: there is nothing in it to act on.
void DescribeHostForReaders(GtkWidget* host) {
    gtk_widget_set_can_focus(host, FALSE);
    AtkObject* accessible = gtk_widget_get_accessible(host);
    atk_object_set_name(accessible, "视频");
    atk_object_set_role(accessible, ATK_ROLE_ANIMATION);
}

} // namespace

void UseTheHostsWindowSystem() {
    gdk_set_allowed_backends("x11");
}

GdkVisual* HostVisual(GdkScreen* screen) {
    Screen* xscreen = gdk_x11_screen_get_xscreen(screen);
    GdkVisual* visual =
        gdk_x11_screen_lookup_visual(screen, XVisualIDFromVisual(DefaultVisualOfScreen(xscreen)));
    return visual ? visual : gdk_screen_get_system_visual(screen);
}

void MakeHost(GtkWidget* box) {
    gtk_widget_set_app_paintable(box, TRUE);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(box, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_signal_connect(box, "draw", G_CALLBACK(cb_host_draw), nullptr);
    g_signal_connect_after(box, "realize", G_CALLBACK(cb_host_realize), nullptr);
    g_signal_connect(box, "unrealize", G_CALLBACK(cb_host_unrealize), nullptr);
    DescribeHostForReaders(box);
}

// The X server itself fills what is uncovered of the host with black, the
// colour of no picture, from its first show on. GDK restores a native
// window's X background from its own record after each map, so the colour
// is given to GDK, not only to X.
void SetHostBackgroundBlack(GtkWidget* host) {
    GdkWindow* window = gtk_widget_get_window(host);
    if (!window)
        return;
    cairo_pattern_t* black = cairo_pattern_create_rgb(0.0, 0.0, 0.0);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_pattern(window, black);
    G_GNUC_END_IGNORE_DEPRECATIONS
    cairo_pattern_destroy(black);
    if (GDK_IS_X11_WINDOW(window)) {
        Display* display = GDK_WINDOW_XDISPLAY(window);
        const unsigned long pixel = BlackPixel(display, DefaultScreen(display));
        XSetWindowBackground(display, GDK_WINDOW_XID(window), pixel);
        if (const Window picture = PictureWindowOf(host))
            XSetWindowBackground(display, picture, pixel);
    }
}

HWND HostHandle(GtkWidget* host) {
    const Window picture = PictureWindowOf(host);
    return picture != 0 ? HandleFromXid(picture) : HandleOf(host);
}

bool KeepPictureInServer(GtkWidget* toplevel) {
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (!window || !GDK_IS_X11_WINDOW(window))
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(window);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 2;
    if (!XCompositeQueryExtension(display, &eventBase, &errorBase) ||
        !XCompositeQueryVersion(display, &major, &minor) || (major == 0 && minor < 2))
        return false;
    XCompositeRedirectWindow(display, GDK_WINDOW_XID(window), CompositeRedirectAutomatic);
    return true;
}

void ClearHostsUncoveredBy(GtkWidget* menu, const core::WindowRecord& window) {
    if (!window.native || window.native->pictureKept)
        return;
    GtkWidget* toplevel = gtk_widget_get_toplevel(menu);
    GdkWindow* menuWindow = gtk_widget_get_window(toplevel);
    if (!menuWindow)
        return;
    GdkRectangle covered;
    gdk_window_get_origin(menuWindow, &covered.x, &covered.y);
    covered.width = gdk_window_get_width(menuWindow);
    covered.height = gdk_window_get_height(menuWindow);
    for (core::WindowRecord* control : window.Controls()) {
        if (control->kind != core::WindowKind::StaticHost || !control->native)
            continue;
        GtkWidget* box = NativeWindow::Of(*control)->widget;
        GdkWindow* host = gtk_widget_get_window(box);
        if (!host || !GDK_IS_X11_WINDOW(host))
            continue;
        // The picture window covers the host from its origin.
        const Window picture = PictureWindowOf(box);
        const Window drawn = picture != 0 ? picture : GDK_WINDOW_XID(host);
        GdkRectangle area;
        gdk_window_get_origin(host, &area.x, &area.y);
        area.width = gdk_window_get_width(host);
        area.height = gdk_window_get_height(host);
        GdkRectangle both;
        if (!gdk_rectangle_intersect(&covered, &area, &both))
            continue;
        XClearArea(GDK_WINDOW_XDISPLAY(host), drawn, both.x - area.x, both.y - area.y,
                   static_cast<unsigned>(both.width), static_cast<unsigned>(both.height), False);
    }
}

} // namespace platform::backend
