/*
 * A window as a thin face of its WindowRecord: queries read the record or ask the backend, and
 * without a record they give null, zero or an empty value. SendMessage calls WindowProc directly,
 * with no queue, so a handler has finished when it returns. WM_COMMAND goes through OnCommand to
 * the entries for its code and id, other messages go to the map entry for their number. What finds
 * no handler ends in DefWindowProc, where the backend may answer before the layer's own defaults
 * apply.
 */
#include "platform/Wnd.h"

#include "Backend.h"
#include "WindowRecord.h"
#include "platform/WinApp.h"

using platform::core::WindowKind;
using platform::core::WindowRecord;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The application no longer has a main window once it is gone.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    // Done before ForgetRecord, which clears the record_ needed here. A control's native window is
    // left to the control's record, which owns it.
    if (record_ && record_->kind == WindowKind::Dialog && record_->native)
        platform::backend::DestroyDialogWindow(*record_);
    platform::core::ForgetRecord(this);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return platform::core::WindowFromHandle(hWnd);
}

CWnd* CWnd::GetFocus() {
    return FromHandle(platform::backend::FocusedWindow());
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!record_)
        return nullptr;
    // When ids repeat, the first control in template order is found.
    for (const auto& control : record_->controls)
        if (control->id == nID)
            return control->wnd;
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    if (!record_)
        return nullptr;
    // The dialog's first child is its first control in the template; GW_HWNDNEXT then steps from
    // one control to the next, so the two together visit them all.
    if (nCmd == GW_CHILD)
        return record_->controls.empty() ? nullptr : record_->controls.front()->wnd;
    const WindowRecord* dialog = record_->dialog;
    if (nCmd != GW_HWNDNEXT || !dialog)
        return nullptr;
    const auto& controls = dialog->controls;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. The last
    // control is not compared, as it has no next one.
    for (std::size_t i = 0; i + 1 < controls.size(); ++i)
        if (controls[i]->wnd == this)
            return controls[i + 1]->wnd;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return record_ ? record_->id : 0;
}

void CWnd::GetWindowText(CString& rString) const {
    rString = record_ ? CString(record_->text) : CString();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    if (!record_ || !record_->systemMenu)
        return nullptr;
    // Reverting refills the same menu object, so a pointer handed out earlier stays good; the call
    // itself gives null.
    if (bRevert) {
        platform::backend::FillDefaultSystemMenu(*record_->systemMenu);
        platform::backend::SystemMenuChanged(*record_);
        return nullptr;
    }
    // The record keeps the ownership, so the caller must not delete the menu.
    return record_->systemMenu.get();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    if (!record_)
        return nullptr;
    HICON& slot = bBigIcon ? record_->bigIcon : record_->smallIcon;
    HICON previous = slot;
    // Stored before the backend is told, so that it finds the new icon in the record.
    slot = hIcon;
    platform::backend::IconsChanged(*record_);
    return previous;
}

BOOL CWnd::IsIconic() const {
    return record_ && platform::backend::IsIconic(*record_) ? TRUE : FALSE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = record_ ? platform::backend::ClientRect(*record_) : RECT{};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    *lpRect = record_ ? platform::backend::WindowRect(*record_) : RECT{};
}

void CWnd::ClientToScreen(POINT* lpPoint) const {
    if (!record_)
        return;
    const POINT origin = platform::backend::ClientOrigin(*record_);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

void CWnd::UpdateWindow() {
    if (record_)
        platform::backend::RepaintNow(*record_);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands need their code and id to find an entry, so they take their own way. A handled
    // command gives 0, whatever its handler returned.
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    const platform::MessageMapEntry* entry =
        platform::FindMessageEntry(GetMessageMap(), message, 0, 0);
    if (entry)
        return entry->handler(this, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the control's id and the high word the notification code, as SendClick packs
    // them.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // When the backend takes the message, its result stands and nothing below runs.
    if (LRESULT result = 0;
        record_ && platform::backend::PlatformDefault(*record_, message, wParam, lParam, result))
        return result;
    // The low four bits of a system command are the platform's own.
    constexpr UINT kSystemCommandMask = 0xFFF0;
    // Masked because the low bits may be set in a real message: 0xF063 & 0xFFF0 is 0xF060,
    // SC_CLOSE.
    const UINT command = static_cast<UINT>(wParam) & kSystemCommandMask;
    if (message == WM_SYSCOMMAND && command == SC_CLOSE) {
        // Sent as a message of its own, so that a class decides in its WM_CLOSE handler what
        // closing means. It comes before the record test and so works without a record too.
        SendMessage(WM_CLOSE);
        return 0;
    }
    // The rest acts on the window itself.
    if (!record_)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        switch (command) {
        case SC_MOVE:
            platform::backend::BeginMove(*record_);
            break;
        case SC_MINIMIZE:
            platform::backend::Minimize(*record_);
            break;
        case SC_RESTORE:
            platform::backend::Restore(*record_);
            break;
        case SC_KEYMENU:
            platform::backend::PopUpSystemMenu(*record_);
            break;
        // Other system commands are dropped and count as handled.
        default:
            break;
        }
        return 0;
    case WM_PAINT:
        platform::backend::DefaultPaint(*record_);
        return 0;
    case WM_ICONERASEBKGND:
        // The device context travels in wParam; 1 tells the sender that the background has been
        // erased.
        return platform::backend::EraseBackground(*record_, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    default:
        return 0;
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

// This and the next two are the defaults a derived handler can call. They go to DefWindowProc and
// not to SendMessage, which would find the derived class's map entry again and never end.
void CWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnPaint() {
    DefWindowProc(WM_PAINT, 0, 0);
}

HCURSOR CWnd::OnQueryDragIcon() {
    // Null unless the backend answers, since the defaults above have no case for this message.
    return reinterpret_cast<HCURSOR>(DefWindowProc(WM_QUERYDRAGICON, 0, 0));
}
