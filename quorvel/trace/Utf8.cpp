#include "DebugReport.h"

namespace trace {

unsigned long EncodeUtf8(const wchar_t* text, char* out, unsigned long size) noexcept {
    unsigned long used = 0;
    auto put = [&](unsigned char byte) { out[used++] = static_cast<char>(byte); };
    for (; *text != 0; ++text) {
        auto code = static_cast<unsigned long>(*text);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        unsigned long need = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (used + need + 1 > size)
            break;
        switch (need) {
        case 1:
            put(static_cast<unsigned char>(code));
            break;
        case 2:
            put(static_cast<unsigned char>(0xC0 | (code >> 6)));
            put(static_cast<unsigned char>(0x80 | (code & 0x3F)));
            break;
        case 3:
            put(static_cast<unsigned char>(0xE0 | (code >> 12)));
            put(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (code & 0x3F)));
            break;
        default:
            put(static_cast<unsigned char>(0xF0 | (code >> 18)));
            put(static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        }
    }
    if (size > 0)
        out[used] = 0;
    return used;
}

} // namespace trace
