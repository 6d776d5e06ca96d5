// The platform's open-file dialog, with the program's flags as they are.
#include "Backend.h"
#include "NativeWindow.h"
#include "platform/Wnd.h"

#include <commdlg.h>

namespace platform::backend {
namespace {

// Room for the longest path the platform has, so that a long one reaches
// the program, which decides about it, rather than failing the dialog.
constexpr DWORD kPathRoom = 32768;

// "description\0patterns\0...\0\0"
std::wstring FilterList(const std::vector<CFileDialog::Filter>& filters) {
    std::wstring list;
    for (const CFileDialog::Filter& filter : filters) {
        list += filter.description;
        list += L'\0';
        list += filter.patterns;
        list += L'\0';
    }
    list += L'\0';
    return list;
}

} // namespace

std::optional<std::wstring> RunFileDialog(const FileDialogRequest& request) {
    HWND owner = HandleOf(request.owner);
    const std::wstring filters = FilterList(request.filters);
    std::wstring path = request.fileName.size() < kPathRoom ? request.fileName : std::wstring();
    path.resize(kPathRoom, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathRoom;
    dialog.Flags = request.flags;
    dialog.lpstrDefExt =
        request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    const BOOL chosen = request.open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (owner)
        UpdateWindow(owner);
    if (!chosen)
        return std::nullopt;
    return std::wstring(path.c_str());
}

} // namespace platform::backend
