#include "WindowRecord.h"

#include "Backend.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "resources/Resources.h"

#include <unordered_map>

namespace platform::core {
namespace {

std::unordered_map<HWND, CWnd*>& Registry() {
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

WindowKind KindOf(const res::DialogItem& item) {
    if (item.windowClass.isOrdinal && item.windowClass.ordinal == res::kClassButton)
        return WindowKind::PushButton;
    if ((item.style & kStaticTypeMask) == SS_ICON)
        return WindowKind::StaticIcon;
    const bool hasText = !item.title.isOrdinal && !item.title.name.empty();
    return hasText ? WindowKind::StaticText : WindowKind::StaticHost;
}

} // namespace

WindowRecord::~WindowRecord() {
    native.reset();
    if (wnd && wnd->record_ == this)
        ForgetRecord(wnd);
}

WindowRecord* WindowRecord::Of(const CWnd* wnd) {
    return wnd ? wnd->record_ : nullptr;
}

WindowRecord*& WindowRecord::Slot(CWnd& wnd) {
    return wnd.record_;
}

std::vector<WindowRecord*> WindowRecord::Controls() const {
    std::vector<WindowRecord*> records;
    for (const auto& control : controls)
        records.push_back(control.get());
    return records;
}

void WindowRecord::SetHandle(HWND handle) {
    if (!wnd)
        return;
    if (wnd->m_hWnd)
        Registry().erase(wnd->m_hWnd);
    wnd->m_hWnd = handle;
    if (handle)
        Registry()[handle] = wnd;
}

CWnd* WindowFromHandle(HWND handle) {
    auto found = Registry().find(handle);
    return found == Registry().end() ? nullptr : found->second;
}

std::unique_ptr<WindowRecord> NewDialogRecord(CWnd* dialog, const res::DialogTemplate& t,
                                              WindowRecord* owner) {
    auto record = std::make_unique<WindowRecord>();
    record->kind = WindowKind::Dialog;
    record->wnd = dialog;
    record->style = t.style;
    record->text = t.caption;
    record->owner = owner;
    WindowRecord::Slot(*dialog) = record.get();
    // A dialog with a system-menu box gets the platform's default window
    // menu, whatever the backend draws it with.
    if (t.style & WS_SYSMENU) {
        record->systemMenu = std::make_unique<CMenu>();
        backend::FillDefaultSystemMenu(*record->systemMenu);
    }
    for (const res::DialogItem& item : t.items) {
        auto control = std::make_unique<WindowRecord>();
        control->ownWnd = std::make_unique<CWnd>();
        control->kind = KindOf(item);
        control->wnd = control->ownWnd.get();
        control->dialog = record.get();
        control->style = item.style;
        control->id = item.id;
        control->text = item.title.isOrdinal ? std::wstring() : item.title.name;
        control->iconId = item.title.isOrdinal ? item.title.ordinal : 0;
        WindowRecord::Slot(*control->wnd) = control.get();
        record->controls.push_back(std::move(control));
    }
    return record;
}

WindowRecord* OwnerOf(const CWnd* window, CWnd* parent) {
    CWnd* owner = parent;
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != window)
        owner = AfxGetApp()->m_pMainWnd;
    return owner && owner->GetSafeHwnd() ? WindowRecord::Of(owner) : nullptr;
}

void PlaceControls(WindowRecord& dialog, const res::DialogTemplate& t) {
    const std::vector<WindowRecord*> controls = dialog.Controls();
    for (std::size_t i = 0; i < controls.size() && i < t.items.size(); ++i) {
        const res::DialogItem& item = t.items[i];
        controls[i]->rect = DialogUnitsToPixels(
            RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, dialog.units);
    }
}

void ForgetRecord(CWnd* wnd) {
    WindowRecord* record = WindowRecord::Of(wnd);
    if (!record)
        return;
    record->SetHandle(nullptr);
    WindowRecord::Slot(*wnd) = nullptr;
    record->wnd = nullptr;
}

} // namespace platform::core
