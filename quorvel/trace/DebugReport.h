// The debug-report sink: a finished trace line goes out as a warning report on
// standard error. The line is the report's argument, never its format, so a
// per-cent sign in it arrives unchanged.
#pragma once

namespace trace {

// Each line is written with a single write(2), so concurrent writers never
// interleave within a line. No line end is added.
void ReportWarning(const char* line) noexcept;

// A wide line reaches standard error as UTF-8, whatever the C locale says.
void ReportWarning(const wchar_t* line) noexcept;

// Converts UTF-32 text to UTF-8 into `out` (capacity `size`, terminator
// included); characters that are not valid code points become U+FFFD. Returns
// the number of bytes before the terminator.
unsigned long EncodeUtf8(const wchar_t* text, char* out, unsigned long size) noexcept;

} // namespace trace
