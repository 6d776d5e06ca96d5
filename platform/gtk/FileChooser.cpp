// The open-file dialog: GTK's file chooser with the class library's filters,
// taking typed names as the platform does, kept on the screen.
#include "Backend.h"
#include "FilterString.h"
#include "ModalLoop.h"
#include "NativeWindow.h"
#include "PlatformTexts.h"
#include "Text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform::backend {
namespace {

constexpr const char* kFrameExtentsProperty = "_NET_FRAME_EXTENTS";

// The platform matches a pattern against the name as the file system holds
// it, without regard to case: "*.yuv" also lists "CLIP.YUV", and a name
// that is not valid UTF-8 (which the toolkit shows as "(invalid encoding)")
// is listed as well. '*' takes any bytes, '?' one.
bool NameMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || g_ascii_tolower(pattern[p]) == g_ascii_tolower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

gboolean cb_filter_matches(const GtkFileFilterInfo* info, gpointer data) {
    if (!info->filename)
        return FALSE;
    gchar* base = g_path_get_basename(info->filename);
    const auto* patterns = static_cast<const std::vector<std::string>*>(data);
    const bool matches = std::any_of(patterns->begin(), patterns->end(),
                                     [base](const std::string& p) { return NameMatches(p, base); });
    g_free(base);
    return matches ? TRUE : FALSE;
}

void AddFilters(GtkFileChooser* chooser, const std::vector<CFileDialog::Filter>& filters) {
    for (const CFileDialog::Filter& entry : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, ToUtf8(entry.description).c_str());
        auto* patterns = new std::vector<std::string>();
        for (const std::wstring& pattern : core::SplitPatterns(entry.patterns))
            patterns->push_back(ToUtf8(pattern));
        gtk_file_filter_add_custom(
            filter, GTK_FILE_FILTER_FILENAME, cb_filter_matches, patterns,
            [](gpointer data) { delete static_cast<std::vector<std::string>*>(data); });
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// The folder the chooser opens in, as the platform's own does: the one the
// program was started in, then that of the last file chosen in this run.
std::string& StartFolder() {
    static std::string folder = [] {
        gchar* current = g_get_current_dir();
        std::string path = current;
        g_free(current);
        return path;
    }();
    return folder;
}

void RememberFolderOf(const gchar* path) {
    gchar* folder = g_path_get_dirname(path);
    if (g_file_test(folder, G_FILE_TEST_IS_DIR))
        StartFolder() = folder;
    g_free(folder);
}

// The chooser's own open mode takes only names of files that exist; the
// platform's takes a typed name as it is. A name that is not a folder ends
// the run here, with the response below.
constexpr gint kTypedNameResponse = 1;

void cb_open_clicked(GtkButton*, gpointer data) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name && !g_file_test(name, G_FILE_TEST_IS_DIR)) {
        g_object_set_data_full(G_OBJECT(chooser), "qv-typed-name", name, g_free);
        gtk_dialog_response(GTK_DIALOG(chooser), kTypedNameResponse);
        return;
    }
    g_free(name);
}

// Ctrl+L moves the chooser's focus to its location entry at once, but the
// toolkit realizes the entry only with its next frame, which a compositing
// manager may hold back: a key that comes before (the release of Ctrl+L, a
// name typed or pasted at once) would reach a widget that cannot take it,
// and the toolkit would drop it with a warning. The entry is realized for
// that key instead, so it takes it.
gboolean cb_chooser_key(GtkWidget* widget, GdkEventKey*, gpointer) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
    if (focus && !gtk_widget_get_realized(focus))
        gtk_widget_realize(focus);
    return FALSE;
}

// The chooser makes its accept button sensitive to a typed name only a
// moment after the name's last change (a timer of its own), and Enter on its
// entry does nothing while the button is not: a name typed or pasted and
// confirmed at once would be dropped. Enter settles the button first, as
// that moment would.
gboolean cb_chooser_enter(GtkWidget* widget, GdkEventKey* event, gpointer) {
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter &&
        event->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
    if (!accept || gtk_widget_get_sensitive(accept))
        return FALSE;
    if (gchar* uri = gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(widget))) {
        gtk_widget_set_sensitive(accept, TRUE);
        g_free(uri);
    }
    return FALSE;
}

// The work area of the monitor the chooser (or its owner) is on.
GdkRectangle WorkAreaFor(GtkWidget* widget) {
    GdkDisplay* display = gtk_widget_get_display(widget);
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkMonitor* monitor = window ? gdk_display_get_monitor_at_window(display, window)
                                 : gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 0, 0};
    if (monitor)
        gdk_monitor_get_workarea(monitor, &area);
    return area;
}

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// What the window manager's frame adds around the chooser, in the toolkit's
// units: the property is in device pixels, rounded up here so that a frame
// of odd size still fits at any scale. None before the manager says.
FrameExtents FrameExtentsOf(GdkWindow* window) {
    FrameExtents extents;
    Display* xdisplay = GDK_WINDOW_XDISPLAY(window);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(xdisplay, GDK_WINDOW_XID(window),
                           gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window),
                                                                 kFrameExtentsProperty),
                           0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        const long scale = std::max(1, gdk_window_get_scale_factor(window));
        const auto logical = [scale](long pixels) {
            return static_cast<int>((std::max(0L, pixels) + scale - 1) / scale);
        };
        extents = {logical(values[0]), logical(values[1]), logical(values[2]), logical(values[3])};
    }
    if (data)
        XFree(data);
    return extents;
}

// A chooser larger than the screen, or placed by its owner near an edge,
// would put its buttons out of reach: it is made to fit, frame and all, and
// moved in. Run when it maps and again when the window manager tells the
// size of its frame, which comes only once the manager has taken it.
void FitToWorkArea(GtkWidget* widget) {
    const GdkRectangle area = WorkAreaFor(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (area.width <= 0 || area.height <= 0 || !gdkWindow)
        return;
    const FrameExtents frame = FrameExtentsOf(gdkWindow);
    GtkWindow* window = GTK_WINDOW(widget);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The frame's origin, under the default (north-west) gravity.
    gtk_window_get_position(window, &x, &y);
    gtk_window_get_size(window, &width, &height);
    const int fitWidth = std::max(1, std::min(width, area.width - frame.left - frame.right));
    const int fitHeight = std::max(1, std::min(height, area.height - frame.top - frame.bottom));
    if (fitWidth != width || fitHeight != height)
        gtk_window_resize(window, fitWidth, fitHeight);
    const int outerWidth = fitWidth + frame.left + frame.right;
    const int outerHeight = fitHeight + frame.top + frame.bottom;
    const int inX = std::clamp(x, area.x, std::max(area.x, area.x + area.width - outerWidth));
    const int inY = std::clamp(y, area.y, std::max(area.y, area.y + area.height - outerHeight));
    if (inX != x || inY != y)
        gtk_window_move(window, inX, inY);
}

void cb_chooser_map(GtkWidget* widget, gpointer) {
    FitToWorkArea(widget);
}

gboolean cb_chooser_property(GtkWidget* widget, GdkEventProperty* event, gpointer) {
    if (event->atom == gdk_atom_intern_static_string(kFrameExtentsProperty))
        FitToWorkArea(widget);
    return FALSE;
}

} // namespace

std::optional<std::wstring> RunFileDialog(const FileDialogRequest& request) {
    GtkWindow* parent = NativeWindow::ToplevelOf(request.owner);
    const bool open = request.open;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        ToUtf8(open ? texts::kOpenTitle : texts::kSaveTitle).c_str(), parent,
        open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE,
        ToUtf8(texts::kCancelButton).c_str(), GTK_RESPONSE_CANCEL,
        ToUtf8(open ? texts::kOpenButton : texts::kSaveButton).c_str(), GTK_RESPONSE_ACCEPT,
        nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog),
                            parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    g_signal_connect_after(dialog, "map", G_CALLBACK(cb_chooser_map), nullptr);
    gtk_widget_add_events(dialog, GDK_PROPERTY_CHANGE_MASK);
    g_signal_connect(dialog, "property-notify-event", G_CALLBACK(cb_chooser_property), nullptr);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(cb_chooser_key), nullptr);
    g_signal_connect(dialog, "key-release-event", G_CALLBACK(cb_chooser_key), nullptr);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(cb_chooser_enter), nullptr);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, request.filters);
    gtk_file_chooser_set_current_folder(chooser, StartFolder().c_str());
    if (!(request.flags & OFN_HIDEREADONLY))
        gtk_file_chooser_add_choice(chooser, "read-only", ToUtf8(texts::kReadOnlyChoice).c_str(),
                                    nullptr, nullptr);
    if (!request.fileName.empty() && !open)
        gtk_file_chooser_set_current_name(chooser, ToUtf8(request.fileName).c_str());
    if (open)
        g_signal_connect(
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT), "clicked",
            G_CALLBACK(cb_open_clicked), dialog);

    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    std::optional<std::wstring> chosen;
    if (response == GTK_RESPONSE_ACCEPT || response == kTypedNameResponse) {
        const auto* typed =
            static_cast<const gchar*>(g_object_get_data(G_OBJECT(dialog), "qv-typed-name"));
        gchar* path = typed ? g_strdup(typed) : gtk_file_chooser_get_filename(chooser);
        if (path) {
            RememberFolderOf(path);
            chosen = core::WithDefaultExtension(WideFromFileName(path), request.defaultExtension);
            g_free(path);
        }
    }
    gtk_widget_destroy(dialog);
    ReturnToOwner(request.owner);
    return chosen;
}

} // namespace platform::backend
