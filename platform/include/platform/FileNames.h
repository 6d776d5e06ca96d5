// File names between the layer's wide text and what the file system stores.
#pragma once

#include <string>

namespace platform {

// The narrow bytes that name the file `path` (a path the file dialog
// returned): exactly the bytes on disk, also for a name that is not valid in
// the file-name encoding, and independent of the C locale. Empty for a
// path that has no exact narrow form (on Windows: a character the ANSI code
// page lacks), so that no other file is opened in its place.
std::string FileNameFromWide(const wchar_t* path);

} // namespace platform
