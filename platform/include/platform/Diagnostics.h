// Where the layer's diagnostics go: one line for each failure it meets (a
// display that cannot be opened or is lost, unreadable resources, a dialog
// or icon that cannot be loaded), saying why.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Receives one diagnostic, without the program's name or a line end.
using DiagnosticSink = std::function<void(const std::string& message)>;

// Sends the layer's diagnostics to `sink` from now on. An empty sink
// restores the default: standard error, each line after the program's
// name and ": ".
void SetDiagnosticSink(DiagnosticSink sink);

// The program's name as the default sink writes it: without folder or
// extension, in the narrow encoding of standard error.
std::string ProgramName();

} // namespace platform
