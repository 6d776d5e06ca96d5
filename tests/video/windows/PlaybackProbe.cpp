// The playback core on Windows alone, without the dialog: a
// top-level window with one child control, into which the real core draws
// through SDL_WINDOWID (SDL's windib driver). It plays the file named on its
// command line, then prints the control's handle, where it is on the screen
// and SDL_WINDOWID, and stays until its window is closed. It is linked as the
// viewer will be: wWinMain (-municode), the GUI subsystem, the static
// run-times and the viewer's resources.
#include "video/VideoPlayback.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int kMargin = 16;

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateHostControl(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"QuorvelPlaybackProbe";
    RegisterClassW(&windowClass);
    RECT frame{0, 0, 352 + 2 * kMargin, 288 + 2 * kMargin};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND top = CreateWindowExW(0, windowClass.lpszClassName, L"Quorvel playback probe",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, frame.right - frame.left,
                               frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, kMargin, kMargin, 352,
                                288, top, nullptr, instance, nullptr);
    UpdateWindow(top);
    return host;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // The command line holds only the file's path; narrow paths are in the
    // ANSI code page, as the C run-time's fopen reads them.
    char fileName[MAX_PATH] = {};
    if (WideCharToMultiByte(CP_ACP, 0, commandLine, -1, fileName, sizeof fileName, nullptr,
                            nullptr) == 0 ||
        fileName[0] == 0) {
        std::fprintf(stderr, "usage: playback_probe FILE\n");
        return 2;
    }
    HWND host = CreateHostControl(instance);
    CVideoPlayback playback;
    if (!playback.InitVideo(reinterpret_cast<std::uintptr_t>(host)))
        return 1;
    playback.PlayYUVFile(fileName);

    POINT origin{0, 0};
    ClientToScreen(host, &origin);
    const char* windowId = SDL_getenv("SDL_WINDOWID");
    std::printf("host control 0x%lx at %ld,%ld, SDL_WINDOWID=%s\n",
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(host)), origin.x,
                origin.y, windowId ? windowId : "");
    std::fflush(stdout);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
