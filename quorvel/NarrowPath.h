// The chosen wide path in the narrow form that playback opens: the file's
// own on-disk bytes, whatever the C locale is.
#pragma once

#include <cstddef>

inline constexpr std::size_t kNarrowPathSize = 260;

enum class NarrowPath {
    Written,
    TooLong,      // the narrow form needs more than 259 bytes
    NoNarrowForm, // a character the narrow encoding lacks (an ANSI code page)
};

// Writes the path and its terminator into `fileName`; a path declined
// leaves `fileName` untouched.
NarrowPath ToNarrowPath(const wchar_t* path, char (&fileName)[kNarrowPathSize]);
