// Steps a test runs inside a modal loop, and the screen positions of the
// layer's widgets for xdotool.
#pragma once

#include "LoggingDialog.h"
#include "NativeWindow.h"

#include <chrono>
#include <functional>

namespace testplatform {

// Runs `step` after `delayMs` in the current main loop; the source's id.
unsigned RunSoon(std::function<void()> step, unsigned delayMs = 150);

// Runs the main loop until the toolkit has handled every X event the server
// gave this process before the call, and the server every request of it:
// until a ping to one of its windows comes back. Keys sent by xdotool have
// reached it by then.
bool PumpUntilHandled(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A logging dialog whose OnInitDialog calls `onInit` (after the base) and
// that ends with -99 if a test forgets it.
class ScriptedDialog : public LoggingDialog {
  public:
    explicit ScriptedDialog(UINT id) : LoggingDialog(id) {}
    ~ScriptedDialog() override;
    std::function<void(ScriptedDialog&)> onInit;

    BOOL OnInitDialog() override;

  private:
    unsigned watchdog_ = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};
ScreenPoint CenterOf(GtkWidget* widget);
// The backend's widgets of a window of the layer.
platform::backend::NativeWindow* NativeOf(const CWnd* window);
// The screen rectangle of a control, relative to its dialog's client area.
RECT ClientRectOf(CWnd* dialog, CWnd* control);

} // namespace testplatform
