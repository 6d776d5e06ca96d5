#include "platform/Diagnostics.h"
#include "Backend.h"
#include "Diagnose.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

DiagnosticSink& Sink() {
    static DiagnosticSink sink;
    return sink;
}

} // namespace

void SetDiagnosticSink(DiagnosticSink sink) {
    Sink() = std::move(sink);
}

std::string ProgramName() {
    return backend::ProgramName();
}

namespace core {

void Diagnose(const std::string& message) {
    if (Sink()) {
        Sink()(message);
        return;
    }
    // One call, so that the line stays whole next to other writers.
    std::fprintf(stderr, "%s: %s\n", backend::ProgramName().c_str(), message.c_str());
}

} // namespace core
} // namespace platform
