// The application object: runs the main dialog modally and then ends the
// program; there is no message loop of its own.
#pragma once

#include "platform/Framework.h"

class CQuorvelApp : public CWinApp {
  public:
    CQuorvelApp();
    ~CQuorvelApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
