// CWnd: a window. Every dialog and every control is one; its handle names
// its native window (see Types.h). Messages reach a window through
// SendMessage -> WindowProc, which looks them up in the class's message map
// chain and hands the rest to DefWindowProc, the default processing.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/String.h"

class CMenu;
class CDataExchange;

namespace platform::core {
struct WindowRecord;
}

class CWnd : public CCmdTarget {
  public:
    CWnd();
    ~CWnd() override;

    // The window's handle; null while the window does not exist.
    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND m_hWnd = nullptr;

    // The window whose handle is `hWnd`, when it belongs to this layer.
    static CWnd* FromHandle(HWND hWnd);
    // The control that has the keyboard focus, or null.
    static CWnd* GetFocus();

    // The first child control with id `nID` (compared as the template's
    // 32-bit id, so -1 finds the controls with all bits set), or null.
    CWnd* GetDlgItem(int nID) const;
    // GW_CHILD: a dialog's first control; GW_HWNDNEXT: the next control of
    // the same dialog, in template order. Null when there is none.
    CWnd* GetWindow(UINT nCmd) const;
    int GetDlgCtrlID() const;
    void GetWindowText(CString& rString) const;

    // The window's system menu, taken for change; null when the window has
    // none or does not exist. bRevert TRUE puts the default items back and
    // returns null.
    CMenu* GetSystemMenu(BOOL bRevert);

    // Sets the big (title bar, task bar) or small icon; returns the previous
    // one.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    BOOL IsIconic() const;
    // Client area in client coordinates: left and top are 0.
    void GetClientRect(LPRECT lpRect) const;
    // The window's rectangle on the screen.
    void GetWindowRect(LPRECT lpRect) const;
    // A point of the client area to screen coordinates.
    void ClientToScreen(POINT* lpPoint) const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Paints the window now, before returning.
    void UpdateWindow();

  protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: the command's handler from the map chain; FALSE when there
    // is none.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Default processing: SC_CLOSE sends WM_CLOSE, SC_MOVE starts moving the
    // window, SC_MINIMIZE and SC_RESTORE iconify and restore it, SC_KEYMENU
    // opens the system menu; WM_PAINT lets the window paint itself as usual;
    // WM_ICONERASEBKGND fills the context with the window's background.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Handlers the message map entries name; each runs the default
    // processing of its message.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

  private:
    friend struct platform::core::WindowRecord;
    platform::core::WindowRecord* record_ = nullptr;
};
