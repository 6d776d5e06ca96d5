// The framework layer's reasons for its failures, reported in the program's
// trace: on standard error as the layer would write them, and on Windows in
// the debugger's output too, where a program without a console is heard.
#pragma once

// From now on, every diagnostic of the layer is a trace line.
void ReportLayerDiagnosticsInTrace();
