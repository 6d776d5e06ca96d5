// The name a screen reader gives a control that has no text to be known by,
// such as the static control another library draws into. The class library
// has no call for it: the layer's own, beside SetDiagnosticSink.
#pragma once

#include "platform/Types.h"

class CWnd;

namespace platform {

// Names the control `window` for screen readers from now on. Nothing for a
// window that is not the layer's or does not exist yet.
void SetAccessibleName(CWnd* window, LPCWSTR name);

} // namespace platform
