#include "NarrowPath.h"

#include "platform/FileNames.h"

#include <cstring>

bool ToNarrowPath(const wchar_t* path, char (&fileName)[kNarrowPathSize]) {
    const std::string bytes = platform::FileNameFromWide(path);
    // Empty for a path that has no narrow form at all.
    if (bytes.size() >= kNarrowPathSize || (bytes.empty() && path[0] != L'\0'))
        return false;
    std::memcpy(fileName, bytes.c_str(), bytes.size() + 1);
    return true;
}
