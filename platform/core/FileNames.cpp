/*
 * Hands the conversion of a wide path to a narrow one to the backend.
 */
#include "platform/FileNames.h"

#include "Backend.h"

namespace platform {

std::string FileNameFromWide(const wchar_t* path) {
    return backend::FileNameFromWide(path);
}

} // namespace platform
