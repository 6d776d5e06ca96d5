#include "NarrowPath.h"

#include "platform/FileNames.h"

#include <cstring>

NarrowPath ToNarrowPath(const wchar_t* path, char (&fileName)[kNarrowPathSize]) {
    const std::string bytes = platform::FileNameFromWide(path);
    // Empty for a path that has no narrow form at all.
    if (bytes.empty() && path[0] != L'\0')
        return NarrowPath::NoNarrowForm;
    if (bytes.size() >= kNarrowPathSize)
        return NarrowPath::TooLong;
    std::memcpy(fileName, bytes.c_str(), bytes.size() + 1);
    return NarrowPath::Written;
}
