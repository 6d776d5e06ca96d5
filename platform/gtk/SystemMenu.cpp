#include "SystemMenu.h"

#include "Backend.h"
#include "NativeWindow.h"
#include "PlatformTexts.h"
#include "PostedMessage.h"
#include "Text.h"
#include "VideoHost.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

#include <vector>

namespace platform::backend {
namespace {

GtkWidget* g_activeMenu = nullptr;

// Menus that have closed and wait to be destroyed: items emit "activate"
// after their menu deactivates, so a menu cannot go at once.
std::vector<GtkWidget*>& ClosedMenus() {
    static std::vector<GtkWidget*> menus;
    return menus;
}

void DestroyClosedMenus() {
    std::vector<GtkWidget*> menus;
    menus.swap(ClosedMenus());
    for (GtkWidget* menu : menus)
        gtk_widget_destroy(menu);
}

gboolean cb_destroy_closed_menus(gpointer) {
    DestroyClosedMenus();
    return G_SOURCE_REMOVE;
}

// A closed menu outlives its window for a while: its callbacks hold the
// window's handle.
void cb_item_activate(GtkMenuItem* item, gpointer data) {
    auto id = static_cast<UINT>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "qv-id")));
    // The menu goes before its command runs: destroyed later, it would let
    // go of the seat that the command (Move) may have taken meanwhile.
    PostToWindow(static_cast<HWND>(data), [id](CWnd& target) {
        // Chosen by its mnemonic, the menu may not have closed yet.
        if (g_activeMenu)
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(g_activeMenu));
        DestroyClosedMenus();
        target.SendMessage(WM_SYSCOMMAND, id, 0);
    });
}

void cb_menu_deactivate(GtkMenuShell* menu, gpointer data) {
    if (g_activeMenu == GTK_WIDGET(menu))
        g_activeMenu = nullptr;
    if (const core::WindowRecord* window =
            core::WindowRecord::Of(core::WindowFromHandle(static_cast<HWND>(data))))
        ClearHostsUncoveredBy(GTK_WIDGET(menu), *window);
    ClosedMenus().push_back(GTK_WIDGET(menu));
    g_idle_add(cb_destroy_closed_menus, nullptr);
}

// "Alt+F4" -> the accelerator shown beside the item.
void SetShortcutText(GtkWidget* item, const std::wstring& shortcut) {
    guint mods = 0;
    std::wstring key = shortcut;
    for (;;) {
        const auto plus = key.find(L'+');
        if (plus == std::wstring::npos)
            break;
        const std::wstring mod = key.substr(0, plus);
        mods |= mod == L"Alt" ? GDK_MOD1_MASK : mod == L"Ctrl" ? GDK_CONTROL_MASK : GDK_SHIFT_MASK;
        key = key.substr(plus + 1);
    }
    const guint keyval = gdk_keyval_from_name(ToUtf8(key).c_str());
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    if (keyval != GDK_KEY_VoidSymbol && GTK_IS_ACCEL_LABEL(label))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), keyval,
                                  static_cast<GdkModifierType>(mods));
}

GtkWidget* BuildMenu(HWND window, const CMenu& menu) {
    GtkWidget* popup = gtk_menu_new();
    for (const CMenu::Item& entry : menu.Items()) {
        GtkWidget* item = nullptr;
        if (entry.flags & MF_SEPARATOR) {
            item = gtk_separator_menu_item_new();
        } else {
            const std::wstring text = entry.text.GetString();
            const auto tab = text.find(L'\t');
            item = gtk_menu_item_new_with_mnemonic(MnemonicLabel(text.substr(0, tab)).c_str());
            if (tab != std::wstring::npos)
                SetShortcutText(item, text.substr(tab + 1));
            g_object_set_data(G_OBJECT(item), "qv-id",
                              GUINT_TO_POINTER(static_cast<guint>(entry.id)));
            g_signal_connect(item, "activate", G_CALLBACK(cb_item_activate), window);
            if (entry.flags & (MF_GRAYED | MF_DISABLED))
                gtk_widget_set_sensitive(item, FALSE);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(popup), item);
    }
    gtk_widget_show_all(popup);
    return popup;
}

// A key press of the window's seat, for an opening that no input event
// brought (an assistive technology's action): the menu takes its seat and
// time from the event that opens it.
GdkEvent* KeyboardTrigger(GtkWidget* widget) {
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->key.time = gtk_get_current_event_time();
    gdk_event_set_device(
        event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gtk_widget_get_display(widget))));
    return event;
}

} // namespace

void FillDefaultSystemMenu(CMenu& menu) {
    menu.RemoveAll();
    menu.AppendMenu(MF_STRING, SC_MOVE, texts::kMove);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, SC_CLOSE, texts::kClose);
}

// The menu is built from the CMenu each time it opens.
void SystemMenuChanged(core::WindowRecord&) {}

GtkWidget* ActiveSystemMenu() {
    return g_activeMenu;
}

void PopUpSystemMenuAt(core::WindowRecord& window, SystemMenuPlace place, const GdkEvent* event) {
    const bool fromKeyboard = event == nullptr;
    if (!event)
        event = PostedInput();
    NativeWindow* native = NativeWindow::Of(window);
    if (!window.systemMenu || !native || !native->widget)
        return;
    GdkEvent* madeUp = nullptr;
    if (!event && gtk_widget_get_realized(native->widget))
        event = madeUp = KeyboardTrigger(native->widget);
    if (g_activeMenu)
        gtk_menu_shell_cancel(GTK_MENU_SHELL(g_activeMenu));
    HWND handle = window.wnd->GetSafeHwnd();
    GtkWidget* popup = BuildMenu(handle, *window.systemMenu);
    gtk_menu_attach_to_widget(GTK_MENU(popup), native->widget, nullptr);
    g_signal_connect(popup, "deactivate", G_CALLBACK(cb_menu_deactivate), handle);
    g_activeMenu = popup;
    if (place == SystemMenuPlace::AtPointer || !native->titleIcon)
        gtk_menu_popup_at_pointer(GTK_MENU(popup), event);
    else
        gtk_menu_popup_at_widget(GTK_MENU(popup), native->titleIcon, GDK_GRAVITY_SOUTH_WEST,
                                 GDK_GRAVITY_NORTH_WEST, event);
    if (fromKeyboard)
        gtk_menu_shell_select_first(GTK_MENU_SHELL(popup), FALSE);
    if (madeUp)
        gdk_event_free(madeUp);
}

void PopUpSystemMenu(core::WindowRecord& window) {
    PopUpSystemMenuAt(window, SystemMenuPlace::UnderTitleIcon, nullptr);
}

} // namespace platform::backend
