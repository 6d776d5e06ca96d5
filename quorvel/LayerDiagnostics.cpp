#include "LayerDiagnostics.h"

#include "platform/Diagnostics.h"
#include "trace/TraceCallSite.h"

#include <string>

void ReportLayerDiagnosticsInTrace() {
    platform::SetDiagnosticSink([](const std::string& message) {
        // The line the layer's own sink would write; the reason is an
        // argument, never the format.
        QTRACE("%s: %s\n", platform::ProgramName().c_str(), message.c_str());
    });
}
