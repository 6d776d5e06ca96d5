#include "QuorvelApp.h"

#include "quorveldlg.h"
#include "trace/TraceFacility.h"
#include "video/CifFrame.h"

// The trace facility comes up before the application object and goes down
// after it; the priority makes that hold whatever the link order.
[[gnu::init_priority(QUORVEL_TRACE_INIT_PRIORITY)]] static trace::TraceFacility s_traceFacility;

CQuorvelApp g_app;

BEGIN_MESSAGE_MAP(CQuorvelApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQuorvelApp::CQuorvelApp() : CWinApp(nullptr) {}

CQuorvelApp::~CQuorvelApp() = default;

BOOL CQuorvelApp::InitInstance() {
    INITCOMMONCONTROLSEX InitCtrls;
    InitCtrls.dwSize = sizeof(InitCtrls);
    InitCtrls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&InitCtrls);

    CWinApp::InitInstance();
    AfxEnableControlContainer();
    SetRegistryKey(L"应用程序向导生成的本地应用程序");

    // The video host shows the picture's top-left part at its real size,
    // whatever the control's size and whichever SDL draws there.
    platform::SetHostedPictureSize(cif::kWidth, cif::kHeight);

    CQuorvelDlg dlg;
    m_pMainWnd = &dlg;
    INT_PTR nResponse = dlg.DoModal();
    (void)nResponse;
    return FALSE;
}

int wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
