// Steps a test runs inside a modal loop, and the screen positions of the
// layer's widgets for xdotool.
#pragma once

#include "NativeWindow.h"
#include "platform/Dialog.h"

#include <functional>

namespace testplatform {

// Runs `step` after `delayMs` in the current main loop; the source's id.
unsigned RunSoon(std::function<void()> step, unsigned delayMs = 150);

// A dialog from a resource template whose OnInitDialog calls `onInit`
// (after the base) and that ends with -99 if a test forgets it.
class ScriptedDialog : public CDialog {
  public:
    explicit ScriptedDialog(UINT id) : CDialog(id) {}
    ~ScriptedDialog() override;
    std::function<void(ScriptedDialog&)> onInit;
    std::string log;

    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, LPARAM lParam);

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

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
