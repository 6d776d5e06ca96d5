// The chosen wide path in the narrow form that playback opens: the file's
// own on-disk bytes, whatever the C locale is.
#pragma once

#include <cstddef>

inline constexpr std::size_t kNarrowPathSize = 260;

// Writes the path and its terminator into `fileName`; false, leaving
// `fileName` untouched, when the narrow form needs more than 259 bytes or
// the path has none.
bool ToNarrowPath(const wchar_t* path, char (&fileName)[kNarrowPathSize]);
