// Little-endian fields for the test-side builders of resource containers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Keeps the low 16 bits: 0x12345 is written as 45 23.
inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Overwrites four bytes that must already exist; it does not grow the vector. Builders use it to
// fill in a field once its value is known.
inline void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Each byte is widened before the shift, as a promoted int could overflow at 24.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
