/*
 * Runs a dialog template as a modal window on GTK. DoModal loads the template, has the backend
 * build the window, lets OnInitDialog fill it, and then spins a nested GLib main loop until
 * EndDialog stores a result and quits that loop. A close request becomes an IDCANCEL command, so
 * it reaches OnCancel through the message map just as the Cancel button does. The window state
 * lasts from BuildDialogWindow to DestroyDialogWindow; EndDialog and MapDialogRect do nothing when
 * there is none.
 */
#include "platform/Dialog.h"

#include "DialogUnits.h"
#include "Repaint.h"
#include "WindowState.h"
#include "platform/WinApp.h"

using platform::backend::WindowState;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (WindowState::Of(this))
        platform::backend::DestroyDialogWindow(this);
}

namespace {

// The owner of a dialog run without a parent: the application's main
// window, when it is another window that exists.
CWnd* OwnerOf(CWnd* dialog, CWnd* parent) {
    CWnd* owner = parent;
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != dialog)
        owner = AfxGetApp()->m_pMainWnd;
    return owner && owner->GetSafeHwnd() ? owner : nullptr;
}

void FocusFirstTabStop(WindowState* dialog) {
    for (const auto& control : dialog->controls) {
        WindowState* state = WindowState::Of(control.get());
        // A control hosting foreign drawing has no inner widget and is passed over. The list is in
        // template order, so the first match is the template's first usable tab stop.
        if (state->inner && (state->style & WS_TABSTOP) && gtk_widget_get_can_focus(state->inner) &&
            gtk_widget_is_sensitive(state->inner) && gtk_widget_get_visible(state->widget)) {
            gtk_widget_grab_focus(state->inner);
            return;
        }
    }
}

} // namespace

INT_PTR CDialog::DoModal() {
    // Messages keep flowing while the nested loop runs, so a handler could call DoModal again on
    // the same object, which has room for one window state only.
    if (m_running) {
        g_critical("CDialog::DoModal: the dialog is already running");
        return -1;
    }
    if (!platform::backend::EnsureToolkit())
        return -1;
    const std::optional<platform::res::DialogTemplate> dialogTemplate =
        platform::res::LoadDialogTemplate(platform::res::ResourceTable::Module(),
                                          static_cast<std::uint16_t>(m_nIDTemplate), nullptr);
    if (!dialogTemplate)
        return -1;
    CWnd* owner = OwnerOf(this, m_pParentWnd);
    if (!platform::backend::BuildDialogWindow(this, *dialogTemplate, owner))
        return -1;

    m_running = true;
    WindowState* state = WindowState::Of(this);
    gtk_window_present(GTK_WINDOW(state->widget));
    // A FALSE return means the override has placed the focus itself, and it is left there.
    if (OnInitDialog())
        FocusFirstTabStop(state);
    // OnInitDialog may already have called EndDialog. There was no loop to quit then, and one
    // started now would never end.
    if (!state->ended) {
        state->loop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(state->loop);
        g_main_loop_unref(state->loop);
        state->loop = nullptr;
    }
    // Copied out first, because DestroyDialogWindow deletes the state.
    const int result = state->result;
    platform::backend::DestroyDialogWindow(this);
    m_running = false;
    // The window beneath shows whole again before the caller goes on.
    platform::backend::RepaintNow(owner);
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    WindowState* state = WindowState::Of(this);
    if (!state)
        return;
    state->result = nResult;
    state->ended = true;
    // Only hidden here. DoModal destroys the window after its loop returns, since this call often
    // comes from a signal handler of one of the window's own widgets.
    if (state->widget)
        gtk_widget_hide(state->widget);
    if (state->loop)
        g_main_loop_quit(state->loop);
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    WindowState* state = WindowState::Of(this);
    if (!state)
        return;
    *lpRect = platform::backend::DialogUnitsToPixels(
        *lpRect, platform::backend::DialogBaseUnits{state->baseX, state->baseY});
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // Sent as a command rather than calling OnCancel directly, so that message map entries for
        // IDCANCEL see it too.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
