// File names are one byte a character, each byte the character of that code:
// the inverse is exact for every name the backend could have decoded.
#include "Backend.h"

namespace platform::backend {

std::string FileNameFromWide(const wchar_t* path) {
    std::string bytes;
    for (; path && *path; ++path)
        bytes.push_back(*path < 0x100 ? static_cast<char>(*path) : '?');
    return bytes;
}

} // namespace platform::backend
