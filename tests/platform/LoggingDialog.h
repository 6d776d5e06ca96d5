// A dialog from a resource template that logs the commands and system
// commands it receives; system command 0x10 (the program's About item) ends
// it with 0x10.
#pragma once

#include "platform/Dialog.h"

#include <string>

namespace testplatform {

class LoggingDialog : public CDialog {
  public:
    explicit LoggingDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent) {}
    std::string log;

    void OnSysCommand(UINT nID, LPARAM lParam);

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

} // namespace testplatform
