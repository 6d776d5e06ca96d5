#include "VideoHost.h"

#include "Diagnose.h"
#include "HostedPictureSize.h"
#include "NativeWindow.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <cstdint>
#include <gdk/gdkx.h>
#include <optional>
#include <string>

namespace platform::backend {
namespace {

gboolean cb_host_draw(GtkWidget*, cairo_t*, gpointer) {
    return TRUE;
}

constexpr const char* kPictureKey = "qv-picture";

// A host's picture window, kept on the host's widget.
struct PictureWindow {
    Window window = 0;
    Colormap colormap = 0; // of the window's own visual, or none
    unsigned long black = 0;
};

const PictureWindow* PictureOf(GtkWidget* host) {
    return static_cast<const PictureWindow*>(g_object_get_data(G_OBJECT(host), kPictureKey));
}

// The picture window's X id, or 0.
Window PictureWindowOf(GtkWidget* host) {
    const PictureWindow* picture = PictureOf(host);
    return picture ? picture->window : 0;
}

bool LibrariesDrawIn(const XVisualInfo& visual) {
    return visual.c_class == TrueColor &&
           (visual.depth == 15 || visual.depth == 16 || visual.depth == 24);
}

// The visual of the picture: the host's where SDL can draw in it (TrueColor
// of 15, 16 or 24 bits); on a screen of another depth (a 10-bit display's 30,
// a palette's 8) a 24-bit TrueColor one, else a 32-bit one, if the server
// offers one. Nothing: the host's, and where SDL cannot draw in that either,
// a line that says why the video area stays black, as the compatibility
// library would not.
std::optional<XVisualInfo> PictureVisual(Display* display, Visual* hostVisual) {
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(hostVisual);
    int count = 0;
    XVisualInfo* host = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    const bool hostWillDo = host != nullptr && count > 0 && LibrariesDrawIn(*host);
    if (host != nullptr)
        XFree(host);
    if (hostWillDo)
        return std::nullopt;
    for (int depth : {24, 32}) {
        XVisualInfo found{};
        if (XMatchVisualInfo(display, DefaultScreen(display), depth, TrueColor, &found))
            return found;
    }
    core::Diagnose("no TrueColor visual of 15 bits or more on the X screen (depth " +
                   std::to_string(DefaultDepth(display, DefaultScreen(display))) +
                   "): the video area stays black");
    return std::nullopt;
}

// Black, opaque where the visual has an alpha channel.
unsigned long OpaqueBlack(const XVisualInfo& visual) {
    const unsigned long all = visual.depth >= 32 ? 0xFFFFFFFFUL : (1UL << visual.depth) - 1;
    return all & ~(visual.red_mask | visual.green_mask | visual.blue_mask);
}

// The picture's window at the host's origin, the size the application gave,
// in a visual SDL can draw in (PictureVisual); the host's own window clips
// it. It is the X server's alone, unknown to the toolkit, which would only
// keep a record of it. It takes the button presses on the toolkit's
// connection, so that the other library, on a connection of its own, can
// take none there: a click in the video area reaches no one, as on the host
// itself.
void AddPictureWindow(GtkWidget* host) {
    const auto size = core::HostedPictureSize();
    GdkWindow* parent = gtk_widget_get_window(host);
    if (!size || !parent || !GDK_IS_X11_WINDOW(parent))
        return;
    Display* display = GDK_WINDOW_XDISPLAY(parent);
    auto* picture = new PictureWindow;
    picture->black = BlackPixel(display, DefaultScreen(display));
    XSetWindowAttributes attributes{};
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
    unsigned long mask = CWBackPixel | CWEventMask;
    int depth = CopyFromParent;
    Visual* visual = CopyFromParent;
    if (const auto own =
            PictureVisual(display, GDK_VISUAL_XVISUAL(gdk_window_get_visual(parent)))) {
        depth = own->depth;
        visual = own->visual;
        picture->colormap =
            XCreateColormap(display, DefaultRootWindow(display), own->visual, AllocNone);
        picture->black = OpaqueBlack(*own);
        attributes.colormap = picture->colormap;
        attributes.border_pixel = 0;
        mask |= CWColormap | CWBorderPixel;
    }
    attributes.background_pixel = picture->black;
    picture->window = XCreateWindow(
        display, GDK_WINDOW_XID(parent), 0, 0, static_cast<unsigned>(size->width),
        static_cast<unsigned>(size->height), 0, depth, InputOutput, visual, mask, &attributes);
    XMapWindow(display, picture->window);
    g_object_set_data_full(G_OBJECT(host), kPictureKey, picture,
                           [](gpointer data) { delete static_cast<PictureWindow*>(data); });
}

void cb_host_realize(GtkWidget* widget, gpointer) {
    AddPictureWindow(widget);
    SetHostBackgroundBlack(widget);
}

void cb_host_unrealize(GtkWidget* widget, gpointer) {
    const PictureWindow* picture = PictureOf(widget);
    if (!picture)
        return;
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkDisplay* display = gdk_window_get_display(window);
    // Gone already if the server destroyed it with the host.
    gdk_x11_display_error_trap_push(display);
    XDestroyWindow(GDK_WINDOW_XDISPLAY(window), picture->window);
    if (picture->colormap != 0)
        XFreeColormap(GDK_WINDOW_XDISPLAY(window), picture->colormap);
    gdk_x11_display_error_trap_pop_ignored(display);
    g_object_set_data(G_OBJECT(widget), kPictureKey, nullptr);
}

// To a screen reader the host is the video it shows, not an empty panel
// (the program names it). It takes no focus: there is nothing in it to act
// on.
void DescribeHostForReaders(GtkWidget* host) {
    gtk_widget_set_can_focus(host, FALSE);
    atk_object_set_role(gtk_widget_get_accessible(host), ATK_ROLE_ANIMATION);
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
        XSetWindowBackground(display, GDK_WINDOW_XID(window),
                             BlackPixel(display, DefaultScreen(display)));
        if (const PictureWindow* picture = PictureOf(host))
            XSetWindowBackground(display, picture->window, picture->black);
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
