/*
 * Turns a wide path into a narrow file name through ToUtf8.
 */
#include "platform/FileNames.h"

#include "Text.h"

namespace platform {

std::string FileNameFromWide(const wchar_t* path) {
    return backend::ToUtf8(path);
}

} // namespace platform
