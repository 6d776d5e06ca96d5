// The layer's basic vocabulary: types, handles and message constants with
// the class library's published names and values, from platform/SystemTypes.h:
// the core's own (core/include/), or on Windows the platform's headers
// (win32/include/).
//
// What every backend promises of them:
// - A window handle (HWND) is an opaque value the size of std::uintptr_t.
//   What it holds is the backend's business: an X window id on X11, the
//   platform's own handle on Windows. Code above the layer only passes it on.
// - Wide text (wchar_t, LPCWSTR) is UTF-32 where wchar_t has 32 bits (X11)
//   and UTF-16 where it has 16 (Windows). Conversions to file names are
//   lossless: a name the file dialog returned converts back to the very
//   bytes (or units) the file system holds.
#pragma once

#include "platform/SystemTypes.h"

#include <cstdint>

// A handle is a pointer to a struct of its own: its size is what is asked.
// NOLINTNEXTLINE(bugprone-sizeof-expression)
static_assert(sizeof(HWND) == sizeof(std::uintptr_t), "a window handle is pointer-sized");
