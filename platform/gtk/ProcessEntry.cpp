// The process entry of an application built on the layer: the four
// arguments of the program's wWinMain, as the platform's start-up gives
// them.
#include "GtkBackend.h"
#include "StandardStreams.h"
#include "TerminationSignals.h"
#include "Text.h"
#include "platform/WinApp.h"

#include <string>

extern "C" char __executable_start;

// The loader runs the executable's pre-initialisation array before the
// constructors of the libraries and of the program's static objects (the
// trace facility among them), so nothing has opened a descriptor yet.
using PreInitFunction = void (*)(int, char**, char**);
[[gnu::section(".preinit_array"), gnu::used]] static PreInitFunction s_openStandardStreams =
    platform::backend::OpenStandardStreams;

int main(int argc, char** argv) {
    // The command line after the program's name, arguments with blanks
    // quoted; kept for the whole run, as the platform's is.
    static std::wstring commandLine;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = platform::backend::FromUtf8(argv[i]);
        if (!commandLine.empty())
            commandLine += L' ';
        const bool quote = arg.empty() || arg.find_first_of(L" \t") != std::wstring::npos;
        commandLine += quote ? L"\"" + arg + L"\"" : arg;
    }
    // Before the program (and SDL with it) starts, so that SDL leaves these
    // signals to the process.
    platform::backend::InstallTerminationSignals();
    auto* instance = reinterpret_cast<HINSTANCE>(&__executable_start);
    const int status = wWinMain(instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
    // Without a display the program never had a window: that is a failure,
    // not the end of a dialog.
    return platform::backend::ToolkitFailed() ? 1 : status;
}
