// File names as wide text and back, byte for byte. GTK hands file names over
// in the file-name encoding (UTF-8 unless G_FILENAME_ENCODING says otherwise,
// and any bytes at all for names from old archives), so a name is never
// decoded for display on its way to fopen.
#include "Backend.h"
#include "Text.h"

#include <glib.h>

namespace platform::backend {
namespace {

constexpr wchar_t kEscapedByte = 0xDC00;

} // namespace

std::wstring WideFromFileName(std::string_view bytes) {
    std::wstring out;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            out.push_back(static_cast<wchar_t>(kEscapedByte + static_cast<unsigned char>(*p)));
            ++p;
            continue;
        }
        out.push_back(static_cast<wchar_t>(c));
        p = g_utf8_next_char(p);
    }
    return out;
}

std::string FileNameFromWide(const wchar_t* path) {
    std::string out;
    for (; path && *path; ++path) {
        const auto c = static_cast<gunichar>(*path);
        if (c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF) {
            out.push_back(static_cast<char>(c - kEscapedByte));
            continue;
        }
        AppendUtf8(out, *path);
    }
    return out;
}

} // namespace platform::backend
