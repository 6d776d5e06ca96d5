// A dialog's toplevel window built from its template: the title bar, the
// client area and one native child window per control.
#include "Backend.h"
#include "ControlBox.h"
#include "DialogFont.h"
#include "DialogKeyboard.h"
#include "IconHandle.h"
#include "ModalLoop.h"
#include "NativeWindow.h"
#include "PaintContext.h"
#include "PostedMessage.h"
#include "Text.h"
#include "TitleBar.h"
#include "VideoHost.h"
#include "platform/SystemMetrics.h"
#include "platform/Wnd.h"

namespace platform::backend {
namespace {

void PostClick(core::WindowRecord& control) {
    PostMessageTo(control.dialog->wnd->GetSafeHwnd(), WM_COMMAND,
                  MAKEWPARAM(static_cast<UINT>(control.id), BN_CLICKED),
                  reinterpret_cast<LPARAM>(control.wnd->GetSafeHwnd()));
}

gboolean cb_dialog_delete(GtkWidget*, GdkEvent*, gpointer data) {
    PostMessageTo(static_cast<core::WindowRecord*>(data)->wnd->GetSafeHwnd(), WM_SYSCOMMAND,
                  SC_CLOSE, 0);
    return TRUE;
}

gboolean cb_dialog_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    NativeWindow::Of(*static_cast<core::WindowRecord*>(data))->iconic =
        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    return FALSE;
}

void cb_push_button_clicked(GtkButton*, gpointer data) {
    PostClick(*static_cast<core::WindowRecord*>(data));
}

// A control's window shows the dialog's background under its content.
gboolean cb_control_draw(GtkWidget* widget, cairo_t* cr, gpointer) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    gtk_render_background(gtk_widget_get_style_context(top), cr, -x, -y,
                          gtk_widget_get_allocated_width(top),
                          gtk_widget_get_allocated_height(top));
    return FALSE;
}

// A control is a native window of its own, painted apart from the dialog:
// its paints count as the dialog's, so that a wait for the dialog's paint
// also waits for its controls'.
gboolean cb_count_control_draw(GtkWidget*, cairo_t*, gpointer data) {
    ++static_cast<NativeWindow*>(data)->drawCount;
    return FALSE;
}

void cb_control_realize(GtkWidget* widget, gpointer) {
    gdk_window_ensure_native(gtk_widget_get_window(widget));
}

GtkWidget* BuildControlContent(core::WindowRecord& control, GtkWidget* window) {
    if (control.kind == core::WindowKind::PushButton) {
        GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicLabel(control.text).c_str());
        gtk_style_context_add_class(gtk_widget_get_style_context(button), "qv-push");
        g_signal_connect(button, "clicked", G_CALLBACK(cb_push_button_clicked), &control);
        if ((control.style & core::kButtonTypeMask) == BS_DEFPUSHBUTTON) {
            gtk_widget_set_can_default(button, TRUE);
            gtk_window_set_default(GTK_WINDOW(window), button);
        }
        return button;
    }
    if (control.kind == core::WindowKind::StaticIcon) {
        HICON icon = LoadIconResource(control.iconId);
        return icon ? gtk_image_new_from_pixbuf(icon->large) : gtk_image_new();
    }
    const DWORD style = control.style;
    GtkWidget* label = (style & SS_NOPREFIX)
                           ? gtk_label_new(ToUtf8(control.text).c_str())
                           : gtk_label_new_with_mnemonic(MnemonicLabel(control.text).c_str());
    const DWORD align = style & core::kStaticTypeMask;
    gtk_label_set_xalign(GTK_LABEL(label), align == SS_CENTER  ? 0.5f
                                           : align == SS_RIGHT ? 1.0f
                                                               : 0.0f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_justify(GTK_LABEL(label), align == SS_CENTER  ? GTK_JUSTIFY_CENTER
                                            : align == SS_RIGHT ? GTK_JUSTIFY_RIGHT
                                                                : GTK_JUSTIFY_LEFT);
    if (align != SS_LEFTNOWORDWRAP && align != SS_SIMPLE)
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    return label;
}

void AddControl(core::WindowRecord& dialog, core::WindowRecord& control,
                std::vector<GtkWidget*>& tabs) {
    NativeWindow* parent = NativeWindow::Of(dialog);
    control.native = NativeWindow::Make();
    NativeWindow* native = control.native.get();
    int width = control.rect.right - control.rect.left;
    int height = control.rect.bottom - control.rect.top;
    if (control.kind == core::WindowKind::StaticIcon)
        width = height = GetSystemMetrics(SM_CXICON);

    GtkWidget* box = NewControlBox(width, height);
    g_signal_connect_after(box, "realize", G_CALLBACK(cb_control_realize), nullptr);
    g_signal_connect(box, "draw", G_CALLBACK(cb_count_control_draw), parent);
    native->widget = box;
    if (control.kind == core::WindowKind::StaticHost) {
        MakeHost(box);
    } else {
        g_signal_connect(box, "draw", G_CALLBACK(cb_control_draw), nullptr);
        native->inner = BuildControlContent(control, parent->widget);
        gtk_container_add(GTK_CONTAINER(box), native->inner);
    }
    if (!(control.style & WS_VISIBLE))
        gtk_widget_set_no_show_all(box, TRUE);
    if (control.style & WS_DISABLED)
        gtk_widget_set_sensitive(box, FALSE);
    if (control.kind == core::WindowKind::PushButton && (control.style & WS_TABSTOP))
        tabs.push_back(box);
    gtk_fixed_put(GTK_FIXED(parent->client), box, control.rect.left, control.rect.top);
}

void SetFocusChain(GtkWidget* client, const std::vector<GtkWidget*>& tabs) {
    GList* chain = nullptr;
    for (GtkWidget* widget : tabs)
        chain = g_list_append(chain, widget);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(client), chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(chain);
}

// A modal run with an owner is a transient, modal dialog of that owner; one
// without is an ordinary top-level window to the window manager, which may
// then minimise it like any other.
void SetWindowRole(GtkWindow* window, GtkWindow* owner, const res::DialogTemplate& t) {
    if (owner) {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_modal(window, TRUE);
        gtk_window_set_transient_for(window, owner);
        gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    gtk_window_set_skip_taskbar_hint(window, owner != nullptr && !(t.exStyle & WS_EX_APPWINDOW));
}

} // namespace

POINT NativeWindow::ClientOffset() const {
    int x = 0;
    int y = 0;
    if (client && widget)
        gtk_widget_translate_coordinates(client, widget, 0, 0, &x, &y);
    return POINT{x, y};
}

bool BuildDialogWindow(core::WindowRecord& dialog, const DialogResource& resource,
                       core::WindowRecord* owner, const std::function<void()>& initialize) {
    const res::DialogTemplate& t = resource.parsed;
    dialog.native = NativeWindow::Make();
    NativeWindow* native = dialog.native.get();

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    native->widget = window;
    native->ownsWidget = true;
    gtk_widget_set_visual(window, HostVisual(gtk_widget_get_screen(window)));
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window),
                             !(t.style & DS_MODALFRAME) && (t.style & WS_THICKFRAME));
    gtk_window_set_title(GTK_WINDOW(window), ToUtf8(t.caption).c_str());
    SetWindowRole(GTK_WINDOW(window), NativeWindow::ToplevelOf(owner), t);
    native->fontCss = ApplyDialogFont(window, t);

    dialog.units = MeasureDialogBaseUnits(t);
    core::PlaceControls(dialog, t);
    const RECT client = core::DialogUnitsToPixels(RECT{0, 0, t.cx, t.cy}, dialog.units);
    native->clientWidth = client.right;
    native->clientHeight = client.bottom;

    GtkWidget* frame = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_style_context_add_class(gtk_widget_get_style_context(frame), "qv-frame");
    gtk_container_add(GTK_CONTAINER(window), frame);
    if ((t.style & WS_CAPTION) == WS_CAPTION)
        gtk_box_pack_start(GTK_BOX(frame), BuildTitleBar(dialog, t.caption), FALSE, FALSE, 0);
    native->client = gtk_fixed_new();
    gtk_widget_set_size_request(native->client, native->clientWidth, native->clientHeight);
    gtk_box_pack_start(GTK_BOX(frame), native->client, FALSE, FALSE, 0);

    if (t.style & WS_SYSMENU) {
        dialog.systemMenu = std::make_unique<CMenu>();
        FillDefaultSystemMenu(*dialog.systemMenu);
    }

    ConnectDialogKeys(dialog);
    g_signal_connect(window, "delete-event", G_CALLBACK(cb_dialog_delete), &dialog);
    g_signal_connect(window, "window-state-event", G_CALLBACK(cb_dialog_window_state), &dialog);
    ConnectDialogPaint(dialog);

    std::vector<GtkWidget*> tabs;
    for (core::WindowRecord* control : dialog.Controls())
        AddControl(dialog, *control, tabs);
    SetFocusChain(native->client, tabs);

    // Everything exists as X windows, nothing is mapped yet: the window is
    // shown only once the program has initialised it.
    gtk_widget_show_all(frame);
    // Laid out before it exists, so that every control's window is made at
    // its final place and size: a host resized after another library took
    // it over would report a resize to that library.
    GtkRequisition size;
    gtk_widget_get_preferred_size(window, nullptr, &size);
    GtkAllocation allocation{0, 0, size.width, size.height};
    gtk_widget_size_allocate(window, &allocation);
    gtk_widget_realize(window);
    native->pictureKept = KeepPictureInServer(window);
    dialog.SetHandle(HandleOf(window));
    for (core::WindowRecord* control : dialog.Controls()) {
        GtkWidget* box = NativeWindow::Of(*control)->widget;
        gtk_widget_realize(box);
        control->SetHandle(control->kind == core::WindowKind::StaticHost ? HostHandle(box)
                                                                         : HandleOf(box));
    }
    // Another X client (SDL) may use a control's window as soon as it has
    // the handle.
    gdk_display_sync(gtk_widget_get_display(window));
    initialize();
    // The library that took a host over may have cleared its background.
    for (core::WindowRecord* control : dialog.Controls())
        if (control->kind == core::WindowKind::StaticHost)
            SetHostBackgroundBlack(NativeWindow::Of(*control)->widget);
    return true;
}

void DestroyDialogWindow(core::WindowRecord& dialog) {
    if (!dialog.native)
        return;
    for (core::WindowRecord* control : dialog.Controls()) {
        control->native.reset();
        control->SetHandle(nullptr);
    }
    dialog.native.reset();
    dialog.SetHandle(nullptr);
    ReturnToOwner(dialog.owner);
}

} // namespace platform::backend
