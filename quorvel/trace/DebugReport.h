// The debug-report sink: a finished trace line goes out as a warning report on
// the platform's debug channel. The line is the report's argument, never its
// format, so a per-cent sign in it arrives unchanged. The build picks the
// sink: standard error on Linux (DebugReportPosix.cpp); on Windows the
// debugger output, and standard error as well when the process has one
// (DebugReportWin32.cpp).
#pragma once

namespace trace {

// Each line is written to standard error with a single write, so concurrent
// writers never interleave within a line. No line end is added. A narrow
// line is in the C run-time's narrow encoding: UTF-8 on Linux, the ANSI code
// page on Windows.
void ReportWarning(const char* line) noexcept;

// A wide line reaches standard error as UTF-8, whatever the C locale says.
void ReportWarning(const wchar_t* line) noexcept;

// Converts UTF-32 text (wchar_t on Linux) to UTF-8 into `out` (capacity
// `size`, terminator included); characters that are not valid code points
// become U+FFFD. Returns the number of bytes before the terminator.
unsigned long EncodeUtf8(const wchar_t* text, char* out, unsigned long size) noexcept;

} // namespace trace
