#include "platform/WinApp.h"

#include "Backend.h"

namespace {
CWinApp* g_currentApp = nullptr;
bool g_controlContainer = false;
} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName) {
    g_currentApp = this;
}

CWinApp::~CWinApp() {
    if (g_currentApp == this)
        g_currentApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return platform::backend::LoadIconResource(nIDResource);
}

void CWinApp::OnHelp() {}

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
    m_registryKey = CString(lpszRegistryKey);
}

CWinApp* AfxGetApp() {
    return g_currentApp;
}

void AfxEnableControlContainer(void*) {
    g_controlContainer = true;
}

bool AfxControlContainerEnabled() {
    return g_controlContainer;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
