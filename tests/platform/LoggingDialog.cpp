/*
 * Logs each command and system command before acting on it, so that one which ends the dialog is
 * still in the log, in order of arrival.
 */
#include "LoggingDialog.h"

namespace testplatform {

BEGIN_MESSAGE_MAP(LoggingDialog, CDialog)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

void LoggingDialog::OnSysCommand(UINT nID, LPARAM lParam) {
    log += "sys(" + std::to_string(nID) + ");";
    if (nID == 0x10)
        EndDialog(0x10);
    else
        CDialog::OnSysCommand(nID, lParam);
}

BOOL LoggingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    log += "cmd(" + std::to_string(LOWORD(wParam)) + ");";
    return CDialog::OnCommand(wParam, lParam);
}

} // namespace testplatform
