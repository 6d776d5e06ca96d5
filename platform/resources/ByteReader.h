// Bounds-checked little-endian reading of resource data. Every read checks
// the remaining length first; the first failure records one message naming
// the structure and the offset, and later reads keep failing.
#pragma once

#include "resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::res {

class ByteReader {
  public:
    ByteReader(std::span<const std::uint8_t> bytes, std::string* error, const char* what)
        : bytes_(bytes), error_(error), what_(what) {}

    bool U8(std::uint8_t& out);
    bool U16(std::uint16_t& out);
    bool U32(std::uint32_t& out);
    bool I16(std::int16_t& out);
    bool I32(std::int32_t& out);
    bool Bytes(std::size_t count, std::span<const std::uint8_t>& out);
    bool Skip(std::size_t count);
    // Pads to a multiple of `alignment` from the start of the data; padding
    // that would run past the end of the data is accepted only at the end.
    bool AlignTo(std::size_t alignment);
    // A null-terminated UTF-16 text.
    bool Text(std::wstring& out);
    // 0xFFFF and an ordinal, or a null-terminated UTF-16 text; a lone null
    // (no name) reads as ordinal 0 when `emptyIsOrdinal`, else as "".
    bool NameOrOrdinal(ResourceId& out, bool emptyIsOrdinal);

    // Records a failure of the structure being read at the current offset.
    bool Fail(const std::string& message);

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

  private:
    bool Need(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::string* error_;
    const char* what_;
    bool failed_ = false;
};

// UTF-16 code units to wide text; an unpaired surrogate becomes U+FFFD.
std::wstring DecodeUtf16(std::span<const std::uint16_t> units);

// Sets `*error` when it is given; always returns nothing.
template <typename T> std::optional<T> Failure(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return std::nullopt;
}

} // namespace platform::res
