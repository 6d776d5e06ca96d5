#include "TitleBar.h"

#include "PlatformTexts.h"
#include "PostedMessage.h"
#include "SystemMenu.h"
#include "Text.h"
#include "platform/SystemMetrics.h"
#include "platform/Wnd.h"

namespace platform::backend {
namespace {

gboolean cb_title_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* dialog = static_cast<core::WindowRecord*>(data);
    if (event->type != GDK_BUTTON_PRESS)
        return FALSE;
    if (event->button == GDK_BUTTON_SECONDARY) {
        PopUpSystemMenuAt(*dialog, SystemMenuPlace::AtPointer, reinterpret_cast<GdkEvent*>(event));
        return TRUE;
    }
    if (event->button == GDK_BUTTON_PRIMARY) {
        gtk_window_begin_move_drag(
            NativeWindow::ToplevelOf(dialog), static_cast<gint>(event->button),
            static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
        return TRUE;
    }
    return FALSE;
}

gboolean cb_title_icon_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* dialog = static_cast<core::WindowRecord*>(data);
    if (event->button != GDK_BUTTON_PRIMARY && event->button != GDK_BUTTON_SECONDARY)
        return FALSE;
    if (event->type == GDK_2BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
        PostMessageTo(dialog->wnd->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    if (event->type == GDK_BUTTON_PRESS)
        PopUpSystemMenuAt(*dialog, SystemMenuPlace::UnderTitleIcon,
                          reinterpret_cast<GdkEvent*>(event));
    return TRUE;
}

void cb_close_box_clicked(GtkButton*, gpointer data) {
    PostMessageTo(static_cast<core::WindowRecord*>(data)->wnd->GetSafeHwnd(), WM_SYSCOMMAND,
                  SC_CLOSE, 0);
}

// Reached only through the button's accessible action (clicks are taken
// above): the menu opens as from the keyboard, its first item selected.
void cb_title_icon_clicked(GtkButton*, gpointer data) {
    PostMessageTo(static_cast<core::WindowRecord*>(data)->wnd->GetSafeHwnd(), WM_SYSCOMMAND,
                  SC_KEYMENU, ' ');
}

// The icon's button keeps the look of the bare icon in every state; the
// layer's own styles are not the place, as the other buttons keep theirs.
constexpr char kTitleIconStyle[] = R"(
button, button:hover, button:active, button:backdrop {
  padding: 0; margin: 0; min-width: 0; min-height: 0; border: none; border-radius: 0;
  background: none; box-shadow: none; outline: none; transition: none;
  -gtk-icon-effect: none; -gtk-icon-shadow: none;
}
)";

void StyleAsBareIcon(GtkWidget* button) {
    static GtkCssProvider* css = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, kTitleIconStyle, -1, nullptr);
        return provider;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// What a screen reader announces for a widget.
void NameForReaders(GtkWidget* widget, const std::wstring& name) {
    atk_object_set_name(gtk_widget_get_accessible(widget), ToUtf8(name).c_str());
}

} // namespace

GtkWidget* BuildTitleBar(core::WindowRecord& dialog, const std::wstring& caption) {
    NativeWindow* native = NativeWindow::Of(dialog);
    GtkWidget* bar = gtk_event_box_new();
    gtk_style_context_add_class(gtk_widget_get_style_context(bar), "qv-titlebar");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_container_add(GTK_CONTAINER(bar), row);

    // A button, so that assistive technologies see something to press; it
    // looks like the bare icon and takes no focus, like the close box.
    GtkWidget* iconBox = gtk_button_new();
    gtk_button_set_relief(GTK_BUTTON(iconBox), GTK_RELIEF_NONE);
    gtk_widget_set_can_focus(iconBox, FALSE);
    StyleAsBareIcon(iconBox);
    NameForReaders(iconBox, texts::kWindowMenuName);
    GtkWidget* iconImage = gtk_image_new();
    gtk_widget_set_size_request(iconImage, GetSystemMetrics(SM_CXSMICON),
                                GetSystemMetrics(SM_CYSMICON));
    gtk_container_add(GTK_CONTAINER(iconBox), iconImage);
    gtk_box_pack_start(GTK_BOX(row), iconBox, FALSE, FALSE, 0);
    g_signal_connect(iconBox, "button-press-event", G_CALLBACK(cb_title_icon_press), &dialog);
    g_signal_connect(iconBox, "clicked", G_CALLBACK(cb_title_icon_clicked), &dialog);

    GtkWidget* label = gtk_label_new(ToUtf8(caption).c_str());
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);

    if (dialog.style & WS_SYSMENU) {
        GtkWidget* close = gtk_button_new_with_label("×");
        gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
        gtk_widget_set_can_focus(close, FALSE);
        // The glyph means nothing read aloud.
        NameForReaders(close, texts::kCloseBoxName);
        gtk_style_context_add_class(gtk_widget_get_style_context(close), "qv-closebox");
        gtk_box_pack_end(GTK_BOX(row), close, FALSE, FALSE, 0);
        g_signal_connect(close, "clicked", G_CALLBACK(cb_close_box_clicked), &dialog);
        native->closeBox = close;
    }
    g_signal_connect(bar, "button-press-event", G_CALLBACK(cb_title_press), &dialog);
    native->titleBar = bar;
    native->titleIcon = iconBox;
    native->titleIconImage = iconImage;
    return bar;
}

} // namespace platform::backend
