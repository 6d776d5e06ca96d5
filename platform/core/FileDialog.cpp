/*
 * Keeps the arguments of a file dialog until DoModal hands them to the backend as one request,
 * then stores the chosen path. A toolkit that does not start and a run without a path both give
 * IDCANCEL and leave m_pathName as it was.
 */
#include "platform/FileDialog.h"

#include "Backend.h"
#include "FilterString.h"

// The filter is split into strings of its own here, so lpszFilter need not outlive the
// constructor.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName,
                         DWORD dwFlags, LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : L""),
      m_fileName(lpszFileName ? lpszFileName : L""), m_dwFlags(dwFlags),
      m_filters(platform::core::ParseFilterString(lpszFilter)), m_pFileParent(pParentWnd) {}

INT_PTR CFileDialog::DoModal() {
    if (!platform::backend::StartToolkit())
        return IDCANCEL;
    platform::backend::FileDialogRequest request;
    request.open = m_bOpenFileDialog != FALSE;
    request.defaultExtension = m_defExt;
    request.fileName = m_fileName;
    request.flags = m_dwFlags;
    request.filters = m_filters;
    // Null because this dialog is not a window of the layer: without a parent, the main window
    // becomes the owner.
    request.owner = platform::core::OwnerOf(nullptr, m_pFileParent);
    std::optional<std::wstring> path = platform::backend::RunFileDialog(request);
    if (!path)
        return IDCANCEL;
    m_pathName = CString(std::move(*path));
    return IDOK;
}
