// CFileDialog: the toolkit's file chooser in open mode, taking the class
// library's filter string: "description|pattern[;pattern]|...|" ended by a
// second '|'. With flags 0 it takes one file, shows the read-only check box
// and returns a typed name even when no such file exists.
#pragma once

#include "platform/Dialog.h"

#include <string>
#include <vector>

class CFileDialog : public CDialog {
  public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr,
                         LPCWSTR lpszFileName = nullptr, DWORD dwFlags = OFN_HIDEREADONLY,
                         LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK when the user confirmed a file, IDCANCEL otherwise. Modal over
    // the parent, or the application's main window when none is given.
    INT_PTR DoModal() override;

    // The chosen full path; empty before a confirmed run.
    CString GetPathName() const { return m_pathName; }

    // The filter entries parsed from the filter string.
    struct Filter {
        std::wstring description;
        std::wstring patterns; // ';'-separated
    };
    const std::vector<Filter>& Filters() const { return m_filters; }

  private:
    BOOL m_bOpenFileDialog;
    std::wstring m_defExt;
    std::wstring m_fileName;
    DWORD m_dwFlags;
    std::vector<Filter> m_filters;
    CWnd* m_pFileParent;
    CString m_pathName;
};
