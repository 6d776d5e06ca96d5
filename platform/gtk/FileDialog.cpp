/*
 * Shows a modal GTK file chooser to open or save one file and leaves the chosen path in the dialog
 * object. The constructor stores its arguments and splits the filter string into description and
 * pattern pairs; no GTK widget exists until DoModal builds one. In open mode a click callback may
 * put a typed path on the dialog as object data and end the run with its own response code, and
 * DoModal prefers that path to the chooser's own. DoModal sets m_pathName just before it returns
 * IDOK, so after IDCANCEL the member is as it was.
 */
#include "platform/FileDialog.h"

#include "Repaint.h"
#include "Text.h"
#include "WindowState.h"
#include "platform/WinApp.h"

using platform::backend::FromUtf8;
using platform::backend::ToUtf8;
using platform::backend::WindowState;

namespace {

// Reads pairs of description and patterns, each part ended by a bar, until an empty description or
// the end of the text. "YUV|*.yuv;*.y4m|All|*.*||" gives two entries, and the bar then left at the
// front stops the loop. A description with no bar after it is dropped, but last patterns without a
// closing bar are kept.
std::vector<CFileDialog::Filter> ParseFilter(LPCWSTR filter) {
    std::vector<CFileDialog::Filter> filters;
    if (!filter)
        return filters;
    std::wstring_view rest(filter);
    while (!rest.empty() && rest.front() != L'|') {
        const auto bar = rest.find(L'|');
        if (bar == std::wstring_view::npos)
            break;
        std::wstring description(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
        const auto end = rest.find(L'|');
        std::wstring patterns(rest.substr(0, end));
        filters.push_back({std::move(description), std::move(patterns)});
        if (end == std::wstring_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return filters;
}

// The platform matches file names without regard to case: "*.yuv" also
// lists "CLIP.YUV".
std::string CaseBlindPattern(const std::wstring& pattern) {
    std::string out;
    for (wchar_t c : pattern) {
        const std::string letter = ToUtf8(std::wstring(1, c));
        // Only letters with two distinct cases become a bracket pair, so "*.yuv" turns into
        // "*.[yY][uU][vV]" while wildcards, dots and digits keep their meaning.
        const gunichar u = static_cast<gunichar>(c);
        if (g_unichar_isalpha(u) && g_unichar_toupper(u) != g_unichar_tolower(u))
            out += "[" + ToUtf8(std::wstring(1, static_cast<wchar_t>(g_unichar_tolower(u)))) +
                   ToUtf8(std::wstring(1, static_cast<wchar_t>(g_unichar_toupper(u)))) + "]";
        else
            out += letter;
    }
    return out;
}

void AddFilters(GtkFileChooser* chooser, const std::vector<CFileDialog::Filter>& filters) {
    for (const CFileDialog::Filter& entry : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, ToUtf8(entry.description).c_str());
        std::wstring_view patterns(entry.patterns);
        // Patterns are split at semicolons and empty pieces skipped: "*.yuv;;*.y4m;" adds two
        // patterns.
        while (!patterns.empty()) {
            const auto semicolon = patterns.find(L';');
            const std::wstring pattern(patterns.substr(0, semicolon));
            if (!pattern.empty())
                gtk_file_filter_add_pattern(filter, CaseBlindPattern(pattern).c_str());
            if (semicolon == std::wstring_view::npos)
                break;
            patterns.remove_prefix(semicolon + 1);
        }
        // The chooser takes over the new filter's floating reference, so nothing is released here.
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// The chooser's own open mode takes only names of files that exist; the
// platform's takes a typed name as it is. A name that is not a folder ends
// the run here, with the response below.
constexpr gint kTypedNameResponse = 1;

void cb_open_clicked(GtkButton*, gpointer data) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name && !g_file_test(name, G_FILE_TEST_IS_DIR)) {
        // The dialog now owns the string and frees it when it is destroyed or the key is set
        // again, hence the return without g_free.
        g_object_set_data_full(G_OBJECT(chooser), "qv-typed-name", name, g_free);
        gtk_dialog_response(GTK_DIALOG(chooser), kTypedNameResponse);
        return;
    }
    g_free(name);
}

} // namespace

// Null strings become empty ones, as a wide string cannot be built from null. The parent is kept
// as a plain pointer and must still exist when DoModal runs.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName,
                         DWORD dwFlags, LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : L""),
      m_fileName(lpszFileName ? lpszFileName : L""), m_dwFlags(dwFlags),
      m_filters(ParseFilter(lpszFilter)), m_pFileParent(pParentWnd) {}

INT_PTR CFileDialog::DoModal() {
    if (!platform::backend::EnsureToolkit())
        return IDCANCEL;
    CWnd* owner = m_pFileParent ? m_pFileParent : (AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    WindowState* ownerState = WindowState::Of(owner);
    GtkWindow* parent = ownerState && ownerState->widget && GTK_IS_WINDOW(ownerState->widget)
                            ? GTK_WINDOW(ownerState->widget)
                            : nullptr;
    const bool open = m_bOpenFileDialog != FALSE;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        open ? "打开" : "另存为", parent,
        open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE, "取消(_C)",
        GTK_RESPONSE_CANCEL, open ? "打开(_O)" : "保存(_S)", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, m_filters);
    if (!(m_dwFlags & OFN_HIDEREADONLY))
        gtk_file_chooser_add_choice(chooser, "read-only", "以只读方式打开", nullptr, nullptr);
    if (!m_fileName.empty() && !open)
        gtk_file_chooser_set_current_name(chooser, ToUtf8(m_fileName).c_str());

    if (open)
        g_signal_connect(
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT), "clicked",
            G_CALLBACK(cb_open_clicked), dialog);

    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    INT_PTR result = IDCANCEL;
    if (response == GTK_RESPONSE_ACCEPT || response == kTypedNameResponse) {
        const auto* typed =
            static_cast<const gchar*>(g_object_get_data(G_OBJECT(dialog), "qv-typed-name"));
        gchar* path = typed ? g_strdup(typed) : gtk_file_chooser_get_filename(chooser);
        if (path) {
            std::wstring name = FromUtf8(path);
            g_free(path);
            // The search starts at the last slash so that dots in folder names do not count: with
            // "yuv" as default, "/data/v1.2/clip" becomes "/data/v1.2/clip.yuv".
            const auto slash = name.rfind(L'/');
            const bool hasExtension =
                name.find(L'.', slash == std::wstring::npos ? 0 : slash) != std::wstring::npos;
            if (!m_defExt.empty() && !hasExtension)
                name += L"." + m_defExt;
            m_pathName = CString(name);
            result = IDOK;
        }
    }
    // gtk_dialog_run leaves the dialog alive, so it is destroyed here, after the stored name has
    // been copied out of it.
    gtk_widget_destroy(dialog);
    platform::backend::RepaintNow(owner);
    return result;
}
