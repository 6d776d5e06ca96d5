// CDialog: a dialog built from a dialog template and run modally.
//
// DoModal builds the window from the template (caption, font, controls in
// template order), creates, sizes and shows every control, calls
// OnInitDialog, then runs a nested main loop modal over the owner until
// EndDialog. When the window is gone, the window beneath is painted again
// before DoModal returns the end code.
#pragma once

#include "platform/Wnd.h"

class CDataExchange {
  public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

class CDialog : public CWnd {
  public:
    CDialog() = default;
    // Template `nIDTemplate` of the executable's resources; the owner is
    // `pParentWnd`, or the application's main window when null.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The end code given to EndDialog; -1 when the dialog cannot be created
    // (no template, no display) or is already running.
    virtual INT_PTR DoModal();
    // Runs the data exchange; TRUE asks for the focus on the first control
    // that can take it.
    virtual BOOL OnInitDialog();
    // Ends the modal run with `nResult` once the current message is done.
    void EndDialog(int nResult);

    // Converts a rectangle from dialog units to pixels with the dialog
    // font's base units. Only meaningful while the window exists.
    void MapDialogRect(LPRECT lpRect) const;
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  protected:
    // The standard OK handling: exchange data, then end with IDOK.
    virtual void OnOK();
    // The standard cancel handling: end with IDCANCEL.
    virtual void OnCancel();
    // WM_CLOSE becomes the IDCANCEL command, as in the platform's dialogs.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

  private:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    bool m_running = false;
};
