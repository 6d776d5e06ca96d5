#include "platform/FileNames.h"

#include "Text.h"

#include <glib.h>

namespace platform {

std::optional<std::string> FileNameFromWide(const wchar_t* path) {
    const std::string utf8 = backend::ToUtf8(path);
    gsize length = 0;
    gchar* bytes = g_filename_from_utf8(utf8.c_str(), static_cast<gssize>(utf8.size()), nullptr,
                                        &length, nullptr);
    if (bytes == nullptr)
        return std::nullopt;
    std::string name(bytes, length);
    g_free(bytes);
    return name;
}

} // namespace platform
