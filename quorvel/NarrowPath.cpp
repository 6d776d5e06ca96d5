#include "NarrowPath.h"

#include "platform/FileNames.h"

#include <cstring>

bool ToNarrowPath(const wchar_t* path, char (&fileName)[kNarrowPathSize]) {
    const std::string bytes = platform::FileNameFromWide(path);
    if (bytes.size() >= kNarrowPathSize)
        return false;
    std::memcpy(fileName, bytes.c_str(), bytes.size() + 1);
    return true;
}
