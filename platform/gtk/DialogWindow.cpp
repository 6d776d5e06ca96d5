// A dialog's toplevel window built from its template: the title bar, the
// client area and one native child window per control.
#include "ControlBox.h"
#include "DialogUnits.h"
#include "Icon.h"
#include "PaintContext.h"
#include "Repaint.h"
#include "Text.h"
#include "WindowState.h"
#include "platform/Dialog.h"

#include <gdk/gdkx.h>

namespace platform::backend {
namespace {

// Delivers a button command to the dialog directly, so its handler has run by the time this
// returns. Without a control the lParam is null, as for an Enter or Escape that no button stands
// for.
void SendCommand(WindowState* dialog, int id, CWnd* control) {
    dialog->wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED),
                             reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
}

WindowState* ControlById(WindowState* dialog, int id) {
    CWnd* control = dialog->wnd->GetDlgItem(id);
    return WindowState::Of(control);
}

// Enter: the focused push button's command, else the default push
// button's, else IDOK.
void SendEnterCommand(WindowState* dialog) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->widget));
    WindowState* defaultButton = nullptr;
    for (const auto& control : dialog->controls) {
        WindowState* state = WindowState::Of(control.get());
        if (state->kind != WindowKind::PushButton)
            continue;
        // The focused button wins even when a default button was found earlier in the list, which
        // is why the loop goes on after noting the default.
        if (state->inner == focus) {
            SendCommand(dialog, state->id, control.get());
            return;
        }
        // The low four bits hold the button type as a number. Only the first default button in
        // template order counts.
        if (!defaultButton && (state->style & 0xF) == BS_DEFPUSHBUTTON)
            defaultButton = state;
    }
    if (defaultButton)
        SendCommand(dialog, defaultButton->id, defaultButton->wnd);
    else
        SendCommand(dialog, IDOK, nullptr);
}

// Handles the dialog's own keys before the focused widget gets them. TRUE ends the handling of the
// key; FALSE passes it on, so a combination with other modifiers keeps its usual meaning in GTK.
gboolean cb_dialog_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* dialog = static_cast<WindowState*>(data);
    // Lock keys are not part of this mask, so Escape and Enter work with Caps Lock or Num Lock on.
    const guint mods = event->state & gtk_accelerator_get_default_mod_mask();
    switch (event->keyval) {
    case GDK_KEY_Escape:
        if (mods != 0)
            return FALSE;
        // The command is sent with or without a Cancel button; the button only supplies the
        // lParam.
        if (WindowState* cancel = ControlById(dialog, IDCANCEL))
            SendCommand(dialog, IDCANCEL, cancel->wnd);
        else
            SendCommand(dialog, IDCANCEL, nullptr);
        return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        if (mods != 0)
            return FALSE;
        SendEnterCommand(dialog);
        return TRUE;
    case GDK_KEY_F4:
        if (mods != GDK_MOD1_MASK)
            return FALSE;
        dialog->wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    case GDK_KEY_space:
        if (mods != GDK_MOD1_MASK)
            return FALSE;
        // SC_KEYMENU with a space is the Windows form of Alt+Space, the request for the system
        // menu.
        dialog->wnd->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return TRUE;
    default:
        return FALSE;
    }
}

gboolean cb_dialog_delete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<WindowState*>(data)->wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    // Without TRUE, GTK would go on to destroy the window, leaving the dialog's state pointing at
    // a dead widget.
    return TRUE;
}

gboolean cb_dialog_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    static_cast<WindowState*>(data)->iconic =
        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    return FALSE;
}

// WM_PAINT for the toplevel's own window; the toolkit paints as usual only
// when the handler asked for the default painting.
gboolean cb_dialog_draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* dialog = static_cast<WindowState*>(data);
    // Counted before the check below, so draws that return early are included.
    ++dialog->drawCount;
    if (!gtk_cairo_should_draw_window(cr, gtk_widget_get_window(widget)))
        return FALSE;
    int x = 0;
    int y = 0;
    // Moves the origin to the client area, so that (0, 0) in the WM_PAINT handler is the corner
    // below the title bar.
    gtk_widget_translate_coordinates(dialog->client, widget, 0, 0, &x, &y);
    // Saved and restored around the handler, because GTK goes on drawing with this same context
    // when default painting was asked for.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    HDC__ dc;
    dc.cr = cr;
    // The device context lives on this stack frame, so the pointer is valid only while the message
    // is being handled and is cleared right after.
    dialog->paintDC = &dc;
    // Reset for each paint, or a request made during an earlier one would still count.
    dialog->defaultPaint = false;
    dialog->wnd->SendMessage(WM_PAINT);
    dialog->paintDC = nullptr;
    cairo_restore(cr);
    return dialog->defaultPaint ? FALSE : TRUE;
}

gboolean cb_title_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* dialog = static_cast<WindowState*>(data);
    // GTK reports a double click as an extra event on top of the plain presses; only the presses
    // act here.
    if (event->type != GDK_BUTTON_PRESS)
        return FALSE;
    if (event->button == GDK_BUTTON_SECONDARY) {
        PopUpSystemMenu(dialog->wnd, true, reinterpret_cast<GdkEvent*>(event));
        return TRUE;
    }
    if (event->button == GDK_BUTTON_PRIMARY) {
        // The window is undecorated, so no window manager title bar exists to drag it by. The move
        // is handed to the window manager with the pointer's position on the screen, not in the
        // bar.
        gtk_window_begin_move_drag(GTK_WINDOW(dialog->widget), static_cast<gint>(event->button),
                                   static_cast<gint>(event->x_root),
                                   static_cast<gint>(event->y_root), event->time);
        return TRUE;
    }
    return FALSE;
}

// The icon sits inside the title bar, so an event left unhandled here goes on to cb_title_press.
// Returning TRUE for both main buttons keeps a click on the icon from starting a window move as
// well.
gboolean cb_title_icon_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* dialog = static_cast<WindowState*>(data);
    if (event->button != GDK_BUTTON_PRIMARY && event->button != GDK_BUTTON_SECONDARY)
        return FALSE;
    // A double click arrives as plain presses and then this event. The presses ask for the menu,
    // the double click closes.
    if (event->type == GDK_2BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
        dialog->wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    if (event->type == GDK_BUTTON_PRESS)
        PopUpSystemMenu(dialog->wnd, false, reinterpret_cast<GdkEvent*>(event));
    return TRUE;
}

void cb_close_box_clicked(GtkButton*, gpointer data) {
    static_cast<WindowState*>(data)->wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void cb_push_button_clicked(GtkButton*, gpointer data) {
    auto* control = static_cast<WindowState*>(data);
    // The button's data is the state of its control; the command goes to the dialog that is its
    // parent.
    WindowState* dialog = WindowState::Of(control->parent);
    if (dialog)
        SendCommand(dialog, control->id, control->wnd);
}

// A control's window shows the dialog's background under its content.
gboolean cb_control_draw(GtkWidget* widget, cairo_t* cr, gpointer) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    // The toplevel's background is drawn at its full size, offset by the control's position, and
    // the control shows the piece that lies under it. Drawn from the control's own corner instead,
    // a gradient or image would start afresh in each control.
    gtk_render_background(gtk_widget_get_style_context(top), cr, -x, -y,
                          gtk_widget_get_allocated_width(top),
                          gtk_widget_get_allocated_height(top));
    return FALSE;
}

// The host of another library's drawing: never painted here.
gboolean cb_host_draw(GtkWidget*, cairo_t*, gpointer) {
    return TRUE;
}

void cb_control_realize(GtkWidget* widget, gpointer) {
    gdk_window_ensure_native(gtk_widget_get_window(widget));
}

// The X server clears what another window uncovers of the host to black,
// the colour of no picture, instead of leaving that window's pixels there.
void cb_host_realize(GtkWidget* widget, gpointer) {
    const GdkRGBA black{0.0, 0.0, 0.0, 1.0};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(gtk_widget_get_window(widget), &black);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// Builds the bar that stands in for the window manager's title bar and stores its parts in the
// dialog's state. The icon image starts out empty and is filled by ApplyIcons.
GtkWidget* BuildTitleBar(WindowState* dialog, const std::wstring& caption) {
    GtkWidget* bar = gtk_event_box_new();
    gtk_style_context_add_class(gtk_widget_get_style_context(bar), "qv-titlebar");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_container_add(GTK_CONTAINER(bar), row);

    // An image has no window of its own to receive button presses, so an event box around it does.
    GtkWidget* iconBox = gtk_event_box_new();
    GtkWidget* iconImage = gtk_image_new();
    gtk_widget_set_size_request(iconImage, 16, 16);
    gtk_container_add(GTK_CONTAINER(iconBox), iconImage);
    gtk_box_pack_start(GTK_BOX(row), iconBox, FALSE, FALSE, 0);
    g_signal_connect(iconBox, "button-press-event", G_CALLBACK(cb_title_icon_press), dialog);

    GtkWidget* label = gtk_label_new(ToUtf8(caption).c_str());
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    // The caption takes all the room between icon and close box, and is cut with an ellipsis when
    // that is too little.
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);

    if (dialog->style & WS_SYSMENU) {
        GtkWidget* close = gtk_button_new_with_label("×");
        gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
        // Keeps the close box out of keyboard focus, so that clicking it does not take the focus
        // from a control.
        gtk_widget_set_can_focus(close, FALSE);
        gtk_style_context_add_class(gtk_widget_get_style_context(close), "qv-closebox");
        gtk_box_pack_end(GTK_BOX(row), close, FALSE, FALSE, 0);
        g_signal_connect(close, "clicked", G_CALLBACK(cb_close_box_clicked), dialog);
        dialog->closeBox = close;
    }
    g_signal_connect(bar, "button-press-event", G_CALLBACK(cb_title_press), dialog);
    dialog->titleBar = bar;
    dialog->titleIcon = iconBox;
    dialog->titleIconImage = iconImage;
    return bar;
}

// A title given as an ordinal names a resource and has no text. KindOf relies on the empty result.
std::wstring ItemText(const res::DialogItem& item) {
    return item.title.isOrdinal ? std::wstring() : item.title.name;
}

// Makes the widget inside a control's box. A StaticHost has none and gives null, which AddControl
// avoids by not calling this for hosts.
GtkWidget* BuildControlContent(WindowState* control, const res::DialogItem& item,
                               GtkWidget* window) {
    const DWORD style = item.style;
    if (control->kind == WindowKind::PushButton) {
        GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicLabel(control->text).c_str());
        gtk_style_context_add_class(gtk_widget_get_style_context(button), "qv-push");
        g_signal_connect(button, "clicked", G_CALLBACK(cb_push_button_clicked), control);
        if ((style & 0xF) == BS_DEFPUSHBUTTON) {
            // GTK accepts a window default only from a widget already marked as able to be one, so
            // this line comes first.
            gtk_widget_set_can_default(button, TRUE);
            gtk_window_set_default(GTK_WINDOW(window), button);
        }
        return button;
    }
    if (control->kind == WindowKind::StaticIcon) {
        HICON icon = LoadIconGroup(item.title.ordinal);
        // When the icon cannot be loaded the image stays empty but is still a valid widget for the
        // box.
        return icon ? gtk_image_new_from_pixbuf(icon->large) : gtk_image_new();
    }
    if (control->kind == WindowKind::StaticText) {
        GtkWidget* label = (style & SS_NOPREFIX)
                               ? gtk_label_new(ToUtf8(control->text).c_str())
                               : gtk_label_new_with_mnemonic(MnemonicLabel(control->text).c_str());
        // The low five bits hold the static type as a number, so SS_CENTER and SS_RIGHT are
        // compared whole rather than tested as flags.
        const DWORD align = style & 0x1F;
        gtk_label_set_xalign(GTK_LABEL(label), align == SS_CENTER  ? 0.5f
                                               : align == SS_RIGHT ? 1.0f
                                                                   : 0.0f);
        gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
        // Aligns the lines of a wrapped text with each other, whereas xalign above moves the block
        // as a whole.
        gtk_label_set_justify(GTK_LABEL(label), align == SS_CENTER  ? GTK_JUSTIFY_CENTER
                                                : align == SS_RIGHT ? GTK_JUSTIFY_RIGHT
                                                                    : GTK_JUSTIFY_LEFT);
        if (align != SS_LEFTNOWORDWRAP && align != SS_SIMPLE)
            gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        return label;
    }
    return nullptr;
}

// Sorts a template item into one of four kinds. Any item of the button class is a push button, and
// everything else is treated as a static. The icon test has to come before the text test: an icon
// named by ordinal has no text and would otherwise pass for a host.
WindowKind KindOf(const res::DialogItem& item) {
    const bool isButton =
        item.windowClass.isOrdinal && item.windowClass.ordinal == res::kClassButton;
    if (isButton)
        return WindowKind::PushButton;
    if ((item.style & 0x1F) == SS_ICON)
        return WindowKind::StaticIcon;
    return ItemText(item).empty() ? WindowKind::StaticHost : WindowKind::StaticText;
}

// Creates one control: its CWnd, its state and its widgets. The dialog's `controls` list owns the
// CWnd; the state is allocated separately and tied to it by Attach. Needs the dialog's base units,
// toplevel and client area to be in place.
void AddControl(WindowState* dialog, const res::DialogItem& item, std::vector<GtkWidget*>& tabs) {
    auto wnd = std::make_unique<CWnd>();
    auto* control = new WindowState;
    control->kind = KindOf(item);
    control->parent = dialog->wnd;
    control->style = item.style;
    control->exStyle = item.exStyle;
    control->id = item.id;
    control->text = ItemText(item);

    // Both edges are converted and the size is their difference, so controls that share an edge in
    // the template also meet in pixels. With baseX 7, x = 1 and cx = 10 give edges 2 and 19, a
    // width of 17, where converting 10 alone would give 18.
    RECT rect = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy},
                                    DialogBaseUnits{dialog->baseX, dialog->baseY});
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Icons are always 32 by 32 here; the template's size is not used.
    if (control->kind == WindowKind::StaticIcon) {
        width = 32;
        height = 32;
    }

    GtkWidget* box = NewControlBox(width, height);
    // The callback needs the box's GdkWindow, which the default realize handler makes, so it is
    // connected to run after that.
    g_signal_connect_after(box, "realize", G_CALLBACK(cb_control_realize), nullptr);
    control->widget = box;
    if (control->kind == WindowKind::StaticHost) {
        // Stops GTK from painting a background of its own in the host, and the lines below stop it
        // from buffering the drawing, so that it does not paint over the other library's picture.
        gtk_widget_set_app_paintable(box, TRUE);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_set_double_buffered(box, FALSE);
        G_GNUC_END_IGNORE_DEPRECATIONS
        g_signal_connect(box, "draw", G_CALLBACK(cb_host_draw), nullptr);
        // Connected after cb_control_realize and so run after it: the background colour is set on
        // what is by then a native window.
        g_signal_connect_after(box, "realize", G_CALLBACK(cb_host_realize), nullptr);
    } else {
        g_signal_connect(box, "draw", G_CALLBACK(cb_control_draw), nullptr);
        control->inner = BuildControlContent(control, item, dialog->widget);
        gtk_container_add(GTK_CONTAINER(box), control->inner);
    }
    // The gtk_widget_show_all in BuildDialogWindow passes over such a box, so a control without
    // WS_VISIBLE stays hidden.
    if (!(item.style & WS_VISIBLE))
        gtk_widget_set_no_show_all(box, TRUE);
    if (item.style & WS_DISABLED)
        gtk_widget_set_sensitive(box, FALSE);
    // The box goes into the chain, not the button, because the box is the client area's direct
    // child. Focus moves on into the button from there.
    if (control->kind == WindowKind::PushButton && (item.style & WS_TABSTOP))
        tabs.push_back(box);
    gtk_fixed_put(GTK_FIXED(dialog->client), box, rect.left, rect.top);
    // The state's back pointer must be set before the unique_ptr is moved, as `wnd` is empty
    // afterwards. The CWnd itself stays at the same address.
    control->wnd = wnd.get();
    dialog->controls.push_back(std::move(wnd));
    control->Attach(dialog->controls.back().get());
}

// The X screen's default visual (opaque, 24-bit here), which the toolkit's
// own choice need not be.
GdkVisual* DefaultVisualOf(GdkScreen* screen) {
    Screen* xscreen = gdk_x11_screen_get_xscreen(screen);
    GdkVisual* visual =
        gdk_x11_screen_lookup_visual(screen, XVisualIDFromVisual(DefaultVisualOfScreen(xscreen)));
    return visual ? visual : gdk_screen_get_system_visual(screen);
}

// Fixes the Tab order to that of the template. GTK copies the chain, so the list is released here.
void SetFocusChain(GtkWidget* client, const std::vector<GtkWidget*>& tabs) {
    GList* chain = nullptr;
    for (GtkWidget* widget : tabs)
        chain = g_list_append(chain, widget);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(client), chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(chain);
}

// The dialog font for every widget of the window.
void ApplyFont(WindowState* dialog, const res::DialogTemplate& t) {
    // A counter gives each dialog's window its own CSS name. The provider is installed for the
    // whole screen, and the name keeps one dialog's font from reaching another.
    static unsigned serial = 0;
    const std::string name = "qv-dialog-" + std::to_string(++serial);
    gtk_widget_set_name(dialog->widget, name.c_str());
    gchar* css = g_strdup_printf(
        "#%s, #%s * { font-family: \"%s\"; font-size: %upt; font-weight: %d; font-style: %s; }",
        name.c_str(), name.c_str(), ToUtf8(t.typeface).c_str(), static_cast<unsigned>(t.pointSize),
        t.weight == 0 ? 400 : static_cast<int>(t.weight), t.italic ? "italic" : "normal");
    dialog->fontCss = gtk_css_provider_new();
    gtk_css_provider_load_from_data(dialog->fontCss, css, -1, nullptr);
    g_free(css);
    // The raised priority lets the dialog font override rules added at application level.
    // DestroyDialogWindow removes the provider again.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(dialog->fontCss),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

// Lets the toolkit allocate and map everything the template describes.
void SettleLayout(WindowState* dialog) {
    // Two seconds, in microseconds. Mapping is up to the window manager, so the wait has a limit
    // and the build goes on even if it runs out.
    const gint64 deadline = g_get_monotonic_time() + 2 * 1000 * 1000;
    for (;;) {
        Flush();
        bool settled = gtk_widget_get_mapped(dialog->widget);
        for (const auto& control : dialog->controls) {
            GtkWidget* box = WindowState::Of(control.get())->widget;
            // Hidden controls are never mapped and must not hold up the wait.
            if (gtk_widget_get_visible(box) && !gtk_widget_get_mapped(box))
                settled = false;
        }
        if (settled || g_get_monotonic_time() > deadline)
            break;
        // Sleeps two milliseconds between checks instead of spinning.
        g_usleep(2000);
    }
}

} // namespace

// Clears the menu first, so that filling it again restores the default entries instead of doubling
// them.
void FillDefaultSystemMenu(CMenu& menu) {
    menu.RemoveAll();
    menu.AppendMenu(MF_STRING, SC_MOVE, L"移动(&M)");
    menu.AppendMenu(MF_SEPARATOR);
    // The part after the tab is only the label of the shortcut; cb_dialog_key_press handles the
    // key itself.
    menu.AppendMenu(MF_STRING, SC_CLOSE, L"关闭(&C)\tAlt+F4");
}

// Starts a window move without a mouse press at hand, as when it is chosen from a menu. The
// pointer's current screen position and GDK_CURRENT_TIME take the place of the values a button
// event would have supplied.
void BeginMove(CWnd* window) {
    WindowState* state = WindowState::Of(window);
    if (!state || !state->widget || !GTK_IS_WINDOW(state->widget))
        return;
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(state->widget));
    int x = 0;
    int y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(state->widget), GDK_BUTTON_PRIMARY, x, y,
                               GDK_CURRENT_TIME);
}

void ApplyIcons(WindowState& state) {
    if (!state.widget || !GTK_IS_WINDOW(state.widget))
        return;
    // Holds the icons set so far, large before small. Only the list is freed afterwards; the
    // pixbufs still belong to their icons.
    GList* icons = nullptr;
    if (state.bigIcon)
        icons = g_list_append(icons, state.bigIcon->large);
    if (state.smallIcon)
        icons = g_list_append(icons, state.smallIcon->small);
    gtk_window_set_icon_list(GTK_WINDOW(state.widget), icons);
    g_list_free(icons);
    // The title bar prefers the small icon and falls back to the small picture of the big one.
    // With neither set, the image is cleared.
    HICON title = state.smallIcon ? state.smallIcon : state.bigIcon;
    if (state.titleIconImage)
        gtk_image_set_from_pixbuf(GTK_IMAGE(state.titleIconImage), title ? title->small : nullptr);
}

// Builds, shows and settles a dialog's window, so that its visible controls are normally mapped on
// return. The order matters: the base units come before the controls, the toplevel is realized
// before the dialog is attached, and the handlers are connected before anything is shown. The new
// state lives until DestroyDialogWindow deletes it.
bool BuildDialogWindow(CWnd* dialogWnd, const res::DialogTemplate& t, CWnd* owner) {
    auto* dialog = new WindowState;
    dialog->kind = WindowKind::Dialog;
    dialog->style = t.style;
    dialog->exStyle = t.exStyle;
    dialog->text = t.caption;
    dialog->parent = owner;
    dialog->wnd = dialogWnd;

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    dialog->widget = window;
    // The system visual keeps every native child opaque and 24-bit, also on
    // a compositing desktop, so another library's pixels show.
    gtk_widget_set_visual(window, DefaultVisualOf(gtk_widget_get_screen(window)));
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    // Resizable only with WS_THICKFRAME, and DS_MODALFRAME overrides that.
    gtk_window_set_resizable(GTK_WINDOW(window),
                             !(t.style & DS_MODALFRAME) && (t.style & WS_THICKFRAME));
    gtk_window_set_title(GTK_WINDOW(window), ToUtf8(t.caption).c_str());
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    WindowState* ownerState = WindowState::Of(owner);
    // An owner without a toplevel GTK window cannot be a transient parent; the dialog is then
    // centred on the screen.
    if (ownerState && ownerState->widget && GTK_IS_WINDOW(ownerState->widget)) {
        gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(ownerState->widget));
        gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    }
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window),
                                     ownerState != nullptr && !(t.exStyle & WS_EX_APPWINDOW));
    ApplyFont(dialog, t);

    const DialogBaseUnits units =
        MeasureDialogBaseUnits(t.typeface, t.pointSize, t.weight, t.italic != 0);
    // Kept in the state because AddControl and later MapDialogRect convert with the same units.
    dialog->baseX = units.x;
    dialog->baseY = units.y;
    // The rectangle starts at zero, so its right and bottom are the size. With base units 7 and
    // 15, a template of 200 by 100 becomes 350 by 188 pixels.
    const RECT client = DialogUnitsToPixels(RECT{0, 0, t.cx, t.cy}, units);
    dialog->clientWidth = client.right;
    dialog->clientHeight = client.bottom;

    GtkWidget* frame = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_style_context_add_class(gtk_widget_get_style_context(frame), "qv-frame");
    gtk_container_add(GTK_CONTAINER(window), frame);
    // Compared with the full mask because WS_CAPTION includes the bit of WS_BORDER, which may be
    // set without a caption.
    if ((t.style & WS_CAPTION) == WS_CAPTION)
        gtk_box_pack_start(GTK_BOX(frame), BuildTitleBar(dialog, t.caption), FALSE, FALSE, 0);
    dialog->client = gtk_fixed_new();
    gtk_widget_set_size_request(dialog->client, dialog->clientWidth, dialog->clientHeight);
    gtk_box_pack_start(GTK_BOX(frame), dialog->client, FALSE, FALSE, 0);

    if (t.style & WS_SYSMENU) {
        dialog->systemMenu = std::make_unique<CMenu>();
        FillDefaultSystemMenu(*dialog->systemMenu);
    }

    g_signal_connect(window, "key-press-event", G_CALLBACK(cb_dialog_key_press), dialog);
    g_signal_connect(window, "delete-event", G_CALLBACK(cb_dialog_delete), dialog);
    g_signal_connect(window, "window-state-event", G_CALLBACK(cb_dialog_window_state), dialog);
    g_signal_connect(window, "draw", G_CALLBACK(cb_dialog_draw), dialog);

    // Creates the toplevel's X window, so that it exists when the dialog is attached on the next
    // line.
    gtk_widget_realize(window);
    dialog->Attach(dialogWnd);

    std::vector<GtkWidget*> tabs;
    for (const res::DialogItem& item : t.items)
        AddControl(dialog, item, tabs);
    SetFocusChain(dialog->client, tabs);

    gtk_widget_show_all(window);
    SettleLayout(dialog);
    // AddControl attached each control before anything was shown; this repeats it with the layout
    // settled.
    for (const auto& control : dialog->controls)
        WindowState::Of(control.get())->Attach(control.get());
    // Waits until the X server has processed the requests so far, so that another client given a
    // control's window will find it there.
    gdk_display_sync(gtk_widget_get_display(window));
    return true;
}

// Undoes BuildDialogWindow. The widgets go first, since their signal handlers hold pointers to the
// states of the dialog and its controls; the controls, the font and the dialog's own state follow.
// Without a state the call does nothing, so it may be repeated.
void DestroyDialogWindow(CWnd* dialogWnd) {
    WindowState* dialog = WindowState::Of(dialogWnd);
    if (!dialog)
        return;
    GtkWidget* window = dialog->widget;
    // Cleared before the destruction, so that code running during it, such as EndDialog, does not
    // touch the dying window.
    dialog->widget = nullptr;
    if (window)
        gtk_widget_destroy(window);
    dialog->controls.clear();
    if (dialog->fontCss) {
        // The screen holds the provider independently of the window, so the style would outlast
        // the dialog if it were not removed here.
        gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(),
                                                     GTK_STYLE_PROVIDER(dialog->fontCss));
        g_object_unref(dialog->fontCss);
    }
    // Breaks the tie to the CWnd before the state is freed, as the CWnd outlives it and may be run
    // again.
    dialog->Detach();
    delete dialog;
}

} // namespace platform::backend
