// Reads one named section out of an ELF file: how a program's linked
// resources are read back from the executable file itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::res {

// The bytes of section `name` inside the ELF image `file` (32 or 64 bits,
// little-endian).
std::optional<std::span<const std::uint8_t>>
FindElfSection(std::span<const std::uint8_t> file, const std::string& name, std::string* error);

// The whole file at `path`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string* error);

} // namespace platform::res
