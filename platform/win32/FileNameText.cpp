// File names for the C run-time: its fopen takes narrow names in the ANSI
// code page. A name is given only in its exact form there: a character the
// code page lacks is never replaced by a look-alike or by '?', which would
// name another file or none.
#include "Backend.h"
#include "Win32Backend.h"

namespace platform::backend {

std::string FileNameFromWide(const wchar_t* path) {
    const UINT codePage = GetACP();
    // UTF-8 converts every character; only broken UTF-16 is refused.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL replaced = FALSE;
    BOOL* replacedOut = utf8 ? nullptr : &replaced;
    const int size =
        WideCharToMultiByte(codePage, flags, path, -1, nullptr, 0, nullptr, replacedOut);
    if (size <= 0 || replaced)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, path, -1, bytes.data(), size, nullptr, replacedOut);
    if (replaced)
        return {};
    bytes.resize(static_cast<std::size_t>(size - 1));
    return bytes;
}

} // namespace platform::backend
