#include "trace/TraceCallSite.h"

#include "DebugReport.h"
#include "TraceCompose.h"

#include <atomic>
#include <cstdarg>

namespace trace {
namespace {

std::atomic<bool> g_fileAndLine{false};
std::atomic<bool> g_categoryNames{false};

} // namespace

Switches CurrentSwitches() noexcept {
    return Switches{g_fileAndLine.load(std::memory_order_relaxed),
                    g_categoryNames.load(std::memory_order_relaxed)};
}

void SetSwitches(Switches switches) noexcept {
    g_fileAndLine.store(switches.fileAndLine, std::memory_order_relaxed);
    g_categoryNames.store(switches.categoryNames, std::memory_order_relaxed);
}

} // namespace trace

void CTraceCallSite::operator()(const char* format, ...) const noexcept {
    char line[trace::kLineBufferSize];
    std::va_list args;
    va_start(args, format);
    trace::ComposeLine(line, trace::CurrentSwitches(), sourceFile, sourceLine, format, args);
    va_end(args);
    trace::ReportWarning(line);
}

void CTraceCallSite::operator()(const wchar_t* format, ...) const noexcept {
    wchar_t line[trace::kLineBufferSize];
    std::va_list args;
    va_start(args, format);
    trace::ComposeLine(line, trace::CurrentSwitches(), sourceFile, sourceLine, format, args);
    va_end(args);
    trace::ReportWarning(line);
}
