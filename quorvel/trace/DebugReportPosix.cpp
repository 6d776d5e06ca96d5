#include "DebugReport.h"

#include "trace/TraceCallSite.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace trace {
namespace {

void WriteWhole(const char* text, std::size_t length) noexcept {
    while (length > 0) {
        ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return; // nowhere to report a failing sink
        }
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

} // namespace

void ReportWarning(const char* line) noexcept {
    WriteWhole(line, std::strlen(line));
}

void ReportWarning(const wchar_t* line) noexcept {
    char narrow[kLineBufferSize * 4];
    unsigned long length = EncodeUtf8(line, narrow, sizeof narrow);
    WriteWhole(narrow, length);
}

} // namespace trace
