// Composition of one trace line into a caller's fixed buffer; kept apart from
// the call site so that the cut and the prefixes can be checked on their own.
#pragma once

#include "trace/TraceCallSite.h"

#include <cstdarg>
#include <cstddef>

namespace trace {

// Composes into `line` (zero-filled first) and returns the number of
// characters before the terminator, at most kLineBufferSize - 1.
std::size_t ComposeLine(char (&line)[kLineBufferSize], Switches switches, const char* sourceFile,
                        int sourceLine, const char* format, std::va_list args) noexcept
    __attribute__((format(printf, 5, 0)));

std::size_t ComposeLine(wchar_t (&line)[kLineBufferSize], Switches switches, const char* sourceFile,
                        int sourceLine, const wchar_t* format, std::va_list args) noexcept;

} // namespace trace
