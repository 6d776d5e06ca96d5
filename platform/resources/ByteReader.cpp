#include "ByteReader.h"

#include <vector>

namespace platform::res {

bool ByteReader::Fail(const std::string& message) {
    if (!failed_ && error_)
        *error_ = std::string(what_) + ": " + message + " at offset " + std::to_string(offset_);
    failed_ = true;
    return false;
}

bool ByteReader::Need(std::size_t count) {
    if (failed_)
        return false;
    if (count > Remaining())
        return Fail("truncated: " + std::to_string(count) + " bytes needed, " +
                    std::to_string(Remaining()) + " left");
    return true;
}

bool ByteReader::U8(std::uint8_t& out) {
    if (!Need(1))
        return false;
    out = bytes_[offset_++];
    return true;
}

bool ByteReader::U16(std::uint16_t& out) {
    if (!Need(2))
        return false;
    out = static_cast<std::uint16_t>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
    offset_ += 2;
    return true;
}

bool ByteReader::U32(std::uint32_t& out) {
    if (!Need(4))
        return false;
    out = static_cast<std::uint32_t>(bytes_[offset_]) |
          static_cast<std::uint32_t>(bytes_[offset_ + 1]) << 8 |
          static_cast<std::uint32_t>(bytes_[offset_ + 2]) << 16 |
          static_cast<std::uint32_t>(bytes_[offset_ + 3]) << 24;
    offset_ += 4;
    return true;
}

bool ByteReader::I16(std::int16_t& out) {
    std::uint16_t raw = 0;
    if (!U16(raw))
        return false;
    out = static_cast<std::int16_t>(raw);
    return true;
}

bool ByteReader::I32(std::int32_t& out) {
    std::uint32_t raw = 0;
    if (!U32(raw))
        return false;
    out = static_cast<std::int32_t>(raw);
    return true;
}

bool ByteReader::Bytes(std::size_t count, std::span<const std::uint8_t>& out) {
    if (!Need(count))
        return false;
    out = bytes_.subspan(offset_, count);
    offset_ += count;
    return true;
}

bool ByteReader::Skip(std::size_t count) {
    if (!Need(count))
        return false;
    offset_ += count;
    return true;
}

bool ByteReader::AlignTo(std::size_t alignment) {
    if (failed_)
        return false;
    std::size_t pad = (alignment - offset_ % alignment) % alignment;
    offset_ += pad < Remaining() ? pad : Remaining();
    return true;
}

bool ByteReader::Text(std::wstring& out) {
    std::vector<std::uint16_t> units;
    for (;;) {
        std::uint16_t unit = 0;
        if (!failed_ && Remaining() < 2)
            return Fail("text without its terminating null");
        if (!U16(unit))
            return false;
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    out = DecodeUtf16(units);
    return true;
}

bool ByteReader::NameOrOrdinal(ResourceId& out, bool emptyIsOrdinal) {
    out = ResourceId{};
    std::uint16_t first = 0;
    if (!U16(first))
        return false;
    if (first == 0xFFFF)
        return U16(out.ordinal);
    if (first == 0) {
        out.isOrdinal = emptyIsOrdinal;
        return true;
    }
    offset_ -= 2;
    out.isOrdinal = false;
    return Text(out.name);
}

std::wstring DecodeUtf16(std::span<const std::uint16_t> units) {
    std::wstring text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // A 16-bit wchar_t is UTF-16 itself: the pair stays a pair.
            if constexpr (sizeof(wchar_t) == 2) {
                text.push_back(static_cast<wchar_t>(unit));
                text.push_back(static_cast<wchar_t>(units[i + 1]));
            } else {
                text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) +
                                                    (units[i + 1] - 0xDC00)));
            }
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            text.push_back(L'\xFFFD');
        } else {
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    return text;
}

} // namespace platform::res
