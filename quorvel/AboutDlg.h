// The About box: the icon, the name with its version, the notice and OK,
// from template IDD_ABOUT. Everything, OK included, gets the base dialog's
// handling.
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
