// The system's only diagnostic channel: printf-style reports tagged with the
// calling file and line, composed into one line of at most 1023 characters and
// handed to the debug-report sink. No report allocates, and none can fail its
// caller.
#pragma once

#include <cstddef>

namespace trace {

// Every report goes to this one category, at level 0.
inline constexpr wchar_t kGeneralCategory[] = L"atlTraceGeneral";
inline constexpr int kReportLevel = 0;

// Size of the line buffer, terminator included.
inline constexpr std::size_t kLineBufferSize = 1024;

// Presentation switches; both off by default and never turned on by the
// program itself. Tests turn them on to see the prefixes.
struct Switches {
    bool fileAndLine = false;
    bool categoryNames = false;
};

Switches CurrentSwitches() noexcept;
void SetSwitches(Switches switches) noexcept;

} // namespace trace

// The record of one call site: the calling file (borrowed, never copied) and
// line. Lives on the caller's stack for one report.
class CTraceCallSite {
  public:
    CTraceCallSite(const char* file, int line) noexcept : sourceFile(file), sourceLine(line) {}

    void operator()(const char* format, ...) const noexcept __attribute__((format(printf, 2, 3)));
    void operator()(const wchar_t* format, ...) const noexcept;

    const char* sourceFile;
    int sourceLine;
};

// Builds the record and reports at once, in one statement.
#define QTRACE CTraceCallSite(__FILE__, __LINE__)
