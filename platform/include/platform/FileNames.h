// File names between the layer's wide text and the bytes the file system
// stores. The file dialog decodes the names it returns as UTF-8, so a name
// it gives back converts here to the file's own bytes.
#pragma once

#include <string>

namespace platform {

// The on-disk bytes of `path` (UTF-8), independent of the C locale.
std::string FileNameFromWide(const wchar_t* path);

} // namespace platform
