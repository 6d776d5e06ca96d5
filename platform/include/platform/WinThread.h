// CWinThread: the GUI thread's part of the application, holding its main
// window.
#pragma once

#include "platform/CmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
  public:
    // The application's main window: owner of dialogs and file dialogs run
    // without a parent.
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    // The thread's message loop, run when InitInstance returns TRUE. There
    // are no modeless windows in this layer, so it returns at once with
    // ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance() { return 0; }
};
