#include "DebugReport.h"

#include "trace/TraceCallSite.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace trace {
namespace {

// One WriteFile per line, so concurrent writers never interleave within a
// line; a GUI process started without standard error has nowhere to write.
void WriteStandardError(const char* text, DWORD length) noexcept {
    HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError == nullptr || standardError == INVALID_HANDLE_VALUE)
        return;
    while (length > 0) {
        DWORD written = 0;
        if (!WriteFile(standardError, text, length, &written, nullptr) || written == 0)
            return; // nowhere to report a failing sink
        text += written;
        length -= written;
    }
}

} // namespace

// The narrow line is in the ANSI code page, the encoding of the C run-time's
// narrow file names; each of its bytes gives at most one UTF-16 unit.
void ReportWarning(const char* line) noexcept {
    wchar_t wide[kLineBufferSize];
    const int length = static_cast<int>(std::strlen(line));
    const int units = MultiByteToWideChar(CP_ACP, 0, line, length, wide, kLineBufferSize - 1);
    wide[units] = 0;
    ReportWarning(wide);
}

// UTF-16 in, UTF-8 out: one unit gives at most three bytes (a surrogate pair
// four), and an unpaired surrogate becomes U+FFFD.
void ReportWarning(const wchar_t* line) noexcept {
    OutputDebugStringW(line);
    char narrow[kLineBufferSize * 3];
    const int length = WideCharToMultiByte(CP_UTF8, 0, line, static_cast<int>(std::wcslen(line)),
                                           narrow, sizeof narrow, nullptr, nullptr);
    WriteStandardError(narrow, static_cast<DWORD>(length));
}

} // namespace trace
