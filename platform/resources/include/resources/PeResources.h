// Reads the resource directory of a 32-bit PE file (a Windows executable or
// DLL) into a resource table: how a Windows program's linked resources are
// read back, out of its file or out of its image in memory.
#pragma once

#include "resources/Resources.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::res {

// Where the sections of `bytes` lie: at their offsets in the file, or at
// their addresses relative to the image base, as the loader maps them.
enum class PeLayout { File, Image };

// The resources of the PE32 `bytes`: one entry for each type, name and
// language of the directory's three levels, with its data borrowed from
// `bytes`. An empty table when the file has no resource directory. Returns
// nothing and fills `error`, naming the structure and the offset, when the
// headers or the directory are malformed or truncated.
std::optional<ResourceTable> ReadPeResources(std::span<const std::uint8_t> bytes, PeLayout layout,
                                             std::string* error);

} // namespace platform::res
