// CWinApp: the process's one application object, and the application entry.
//
// Constructing a CWinApp makes it the current application (AfxGetApp); the
// layer's process entry (link `platform_main`) builds the four arguments of
// the program's wWinMain and calls it; wWinMain hands them to AfxWinMain,
// which calls InitInstance once and returns the process's exit status.
#pragma once

#include "platform/String.h"
#include "platform/WinThread.h"

class CWinApp : public CWinThread {
  public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;

    // Icon group `nIDResource` of the executable at the standard icon size;
    // null when there is none. The handle is shared; nothing destroys it.
    HICON LoadIcon(UINT nIDResource) const;

    // The help command's handler. The program ships no help text, so it
    // does nothing.
    void OnHelp();

    // The key under which the application's settings would be kept. Only
    // recorded: the layer reads and writes no settings.
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    const CString& GetRegistryKey() const { return m_registryKey; }

    // Application name (null unless given to the constructor).
    LPCWSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 0;

    DECLARE_MESSAGE_MAP()

  private:
    CString m_registryKey;
};

// The current application object, or null before one is constructed.
CWinApp* AfxGetApp();

// The application entry: records the arguments in the application object,
// calls InitInstance and, when it returns TRUE, Run. Returns the exit status:
// ExitInstance's result. It leaves the toolkit alone: the first DoModal of
// a dialog or a file dialog brings it up.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);

// The control-hosting switch. Recorded only; no template here hosts such a
// control.
void AfxEnableControlContainer(void* pOccManager = nullptr);
bool AfxControlContainerEnabled();

// The program's own Unicode entry, defined by the application and called by
// the layer's process entry.
int wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
