// The system menu's Move: the window follows the pointer, and the arrow keys
// move it, until a click or Return puts it down; Escape puts it back. Done by
// the layer itself with a grab of the seat, so that it works the same under
// every window manager and with none (a move handed to the window manager
// needs a button held down, which a menu command does not have).
#include "Backend.h"
#include "NativeWindow.h"

namespace platform::backend {
namespace {

constexpr int kArrowStep = 8;

struct MoveState {
    GtkWindow* window = nullptr;
    GdkWindow* grabWindow = nullptr;
    int startX = 0;
    int startY = 0;
    double pointerX = 0;
    double pointerY = 0;
    int x = 0;
    int y = 0;
    bool done = false;
};

void MoveTo(MoveState& move, int x, int y) {
    move.x = x;
    move.y = y;
    gtk_window_move(move.window, x, y);
}

void OnMoveKey(MoveState& move, guint keyval) {
    switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        MoveTo(move, move.x - kArrowStep, move.y);
        break;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        MoveTo(move, move.x + kArrowStep, move.y);
        break;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        MoveTo(move, move.x, move.y - kArrowStep);
        break;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        MoveTo(move, move.x, move.y + kArrowStep);
        break;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        move.done = true;
        break;
    case GDK_KEY_Escape:
        MoveTo(move, move.startX, move.startY);
        move.done = true;
        break;
    default:
        break;
    }
}

// While moving, input belongs to the move; everything else (painting,
// configure, focus) goes on as usual.
void cb_move_event(GdkEvent* event, gpointer data) {
    auto& move = *static_cast<MoveState*>(data);
    switch (event->type) {
    case GDK_MOTION_NOTIFY: {
        const double px = event->motion.x_root;
        const double py = event->motion.y_root;
        MoveTo(move, move.startX + static_cast<int>(px - move.pointerX),
               move.startY + static_cast<int>(py - move.pointerY));
        return;
    }
    case GDK_BUTTON_PRESS:
        move.done = true;
        return;
    case GDK_KEY_PRESS:
        OnMoveKey(move, event->key.keyval);
        return;
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_RELEASE:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_SCROLL:
        return;
    case GDK_GRAB_BROKEN:
        // Only the loss of our own grab ends the move: the menu that chose
        // Move may report the end of its grab after the move has begun.
        if (event->grab_broken.window == move.grabWindow)
            move.done = true;
        break;
    default:
        break;
    }
    gtk_main_do_event(event);
}

void cb_toolkit_event(GdkEvent* event, gpointer) {
    gtk_main_do_event(event);
}

} // namespace

void BeginMove(core::WindowRecord& window) {
    GtkWindow* toplevel = NativeWindow::ToplevelOf(&window);
    if (!toplevel || !gtk_widget_get_mapped(GTK_WIDGET(toplevel)))
        return;
    MoveState move;
    move.window = toplevel;
    gtk_window_get_position(toplevel, &move.startX, &move.startY);
    move.x = move.startX;
    move.y = move.startY;
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(toplevel));
    GdkDisplay* display = gdk_window_get_display(gdkWindow);
    GdkSeat* seat = gdk_display_get_default_seat(display);
    int pointerX = 0;
    int pointerY = 0;
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &pointerX, &pointerY);
    move.pointerX = pointerX;
    move.pointerY = pointerY;

    GdkCursor* cursor = gdk_cursor_new_from_name(display, "move");
    const GdkGrabStatus status = gdk_seat_grab(seat, gdkWindow, GDK_SEAT_CAPABILITY_ALL, FALSE,
                                               cursor, nullptr, nullptr, nullptr);
    if (cursor)
        g_object_unref(cursor);
    if (status != GDK_GRAB_SUCCESS)
        return;
    move.grabWindow = gdkWindow;
    // Held while the move runs: the dialog may end and go meanwhile.
    g_object_ref(toplevel);
    gdk_event_handler_set(cb_move_event, &move, nullptr);
    while (!move.done && gtk_widget_get_mapped(GTK_WIDGET(toplevel)))
        g_main_context_iteration(nullptr, TRUE);
    gdk_event_handler_set(cb_toolkit_event, nullptr, nullptr);
    g_object_unref(toplevel);
    gdk_seat_ungrab(seat);
    Flush();
}

} // namespace platform::backend
