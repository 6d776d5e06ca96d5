// What a screen reader finds in the Windows build's main dialog, through
// the platform's accessibility interface (MSAA, oleacc): run beside the
// viewer (quorvel.exe in this program's folder, or the viewer its argument
// names), it fails when the dialog
// holds a window that is not one of the platform's own controls or a push
// button that is not named in words. Title bar and system menu are the
// platform's own.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

// As UTF-8, which the test's log takes whatever the console's code page.
std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

void Check(bool ok, const std::wstring& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", Utf8(what).c_str());
    std::fflush(stdout);
    if (!ok)
        ++g_failures;
}

bool HasWord(const std::wstring& text) {
    std::vector<WORD> types(text.size() + 1);
    if (text.empty() ||
        !GetStringTypeW(CT_CTYPE1, text.c_str(), static_cast<int>(text.size()), types.data()))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (types[i] & C1_ALPHA)
            return true;
    return false;
}

std::wstring NameOf(IAccessible* object, long child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    std::wstring text;
    if (object->get_accName(id, &name) == S_OK && name)
        text = name;
    SysFreeString(name);
    return text;
}

// The role the platform gives `window`, 0 where it gives none.
long RoleOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return 0;
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    const long value = object->get_accRole(id, &role) == S_OK && role.vt == VT_I4 ? role.lVal : 0;
    VariantClear(&role);
    object->Release();
    return value;
}

// What the platform's accessibility interface calls `window`.
std::wstring AccessibleNameOf(HWND window) {
    IAccessible* object = nullptr;
    std::wstring name;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object))) &&
        object) {
        name = NameOf(object, CHILDID_SELF);
        object->Release();
    }
    return name;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// Every window in the dialog is one of the platform's own controls; its
// push buttons are named in words.
void CheckControls(HWND dialog) {
    std::vector<HWND> windows;
    EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&windows));
    int buttons = 0;
    for (HWND window : windows) {
        wchar_t kind[64] = {};
        GetClassNameW(window, kind, 64);
        const std::wstring name = AccessibleNameOf(window);
        std::printf("     %s, role %ld: \"%s\"\n", Utf8(kind).c_str(), RoleOf(window),
                    Utf8(name).c_str());
        const bool button = lstrcmpiW(kind, L"Button") == 0;
        Check(button || lstrcmpiW(kind, L"Static") == 0,
              std::wstring(L"the control of class ") + kind + L" is the platform's own");
        if (button) {
            ++buttons;
            Check(HasWord(name), L"push button \"" + name + L"\" is named in words");
        }
    }
    Check(buttons == 2, L"both push buttons are there");
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (process == search->process && IsWindowVisible(window) &&
        std::wstring(title) == L"Quorvel") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring viewer = path;
    viewer = viewer.substr(0, viewer.find_last_of(L"\\/") + 1) + L"quorvel.exe";
    if (argc > 1)
        viewer = argv[1];
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring command = L"\"" + viewer + L"\"";
    if (!CreateProcessW(viewer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::printf("FAIL cannot start %s\n", Utf8(viewer).c_str());
        return 1;
    }
    Search search{process.dwProcessId, nullptr};
    for (int tries = 0; tries < 600 && !search.found; ++tries) {
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (!search.found && WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            break;
    }
    Check(search.found != nullptr, L"the viewer's dialog came up");
    if (search.found) {
        CoInitialize(nullptr);
        CheckControls(search.found);
        CoUninitialize();
        PostMessageW(search.found, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    Check(ended, L"the viewer ended");
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return g_failures ? 1 : 0;
}
