// Builds .res bytes in tests, for resources the executable does not carry.
#pragma once

#include <cstdint>
#include <vector>

struct ResFileEntry {
    std::uint16_t type, id, language;
    std::vector<std::uint8_t> data;
};

// The empty marker entry, then each entry with ordinal type and name.
std::vector<std::uint8_t> BuildResFile(const std::vector<ResFileEntry>& entries);

// UTF-16 code units as little-endian bytes.
std::vector<std::uint8_t> Units(std::initializer_list<std::uint16_t> units);
