// File names between the layer's wide text and the bytes the file system
// stores. The file dialog decodes the names it returns the same way, so a
// name it gives back converts to the file's own bytes.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The on-disk bytes of `path` in the file-name encoding (UTF-8 here),
// independent of the C locale; nothing when the path has a character the
// encoding cannot hold.
std::optional<std::string> FileNameFromWide(const wchar_t* path);

} // namespace platform
